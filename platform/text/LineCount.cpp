#include "platform/text/LineCount.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

int displayedLineCount(QPlainTextEdit *box)
{
    QTextDocument *document = box->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Asking for the bounding rectangle makes the layout lay the block out.
        layout->blockBoundingRect(block);
        const int blockLines = block.layout() ? block.layout()->lineCount() : 0;
        lines += blockLines > 0 ? blockLines : 1;
    }
    return lines > 0 ? lines : 1;
}

} // namespace platform
