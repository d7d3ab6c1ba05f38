#pragma once

class QPlainTextEdit;

namespace platform {

// The number of lines a multi-line box displays, counted as the Windows edit
// control counts them: every wrapped piece, and the empty line after a final
// line break; an empty box has 1.
int displayedLineCount(QPlainTextEdit *box);

} // namespace platform
