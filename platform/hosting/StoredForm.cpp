/*
 * Converts between the text of a stored form and its controls. readStoredForm() goes line by line,
 * keeps track of the one control that is open, and stops at the first error with its line number.
 * Quoted values pass through parseQuoted(), and writeStoredForm() uses quote() to produce text
 * that parseQuoted() undoes. Both directions keep the order of controls and of their properties.
 */
#include "platform/hosting/StoredForm.h"

#include <QRegularExpression>
#include <QStringList>

namespace hosting {
namespace {

// Dots are allowed because class names contain them; readStoredForm() refuses them in property
// names itself.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return re.match(s).hasMatch();
}

// Parses a quoted value starting at text[0] == '"'; the quote must close at the end.
std::optional<QString> parseQuoted(QStringView text, QString *why)
{
    QString out;
    // Index 0 is the opening quote, which the caller has already checked.
    qsizetype i = 1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 >= text.size()) {
                *why = QStringLiteral("text ends inside an escape");
                return std::nullopt;
            }
            // Stepping over the escaped character here keeps an escaped quote from ending the
            // text.
            const QChar n = text[++i];
            if (n == u'n')
                out.append(u'\n');
            else if (n == u'r')
                out.append(u'\r');
            else if (n == u'"' || n == u'\\')
                out.append(n);
            else {
                *why = QStringLiteral("unknown escape \\%1").arg(n);
                return std::nullopt;
            }
        } else if (c == u'"') {
            break;
        } else {
            out.append(c);
        }
    }
    // The loop ran out without meeting an unescaped quote.
    if (i >= text.size()) {
        *why = QStringLiteral("text has no closing quote");
        return std::nullopt;
    }
    // For "ab"c the closing quote is at index 3 while the last index is 4, so the value is
    // refused.
    if (i != text.size() - 1) {
        *why = QStringLiteral("unexpected characters after the closing quote");
        return std::nullopt;
    }
    return out;
}

// Line breaks must be escaped because the reader splits its text into lines before it looks at
// quotes.
QString quote(const QString &s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'\n')
            out.append(QStringLiteral("\\n"));
        else if (c == u'\r')
            out.append(QStringLiteral("\\r"));
        else {
            if (c == u'"' || c == u'\\')
                out.append(u'\\');
            out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

} // namespace

const StoredControl *StoredForm::find(const QString &name) const
{
    // The result points into the vector, so it holds only until controls is changed.
    for (const StoredControl &control : controls)
        if (control.name.compare(name, Qt::CaseInsensitive) == 0)
            return &control;
    return nullptr;
}

QString StoredFormError::toString() const
{
    return QStringLiteral("line %1: %2").arg(line).arg(message);
}

StoredFormResult readStoredForm(const QString &text)
{
    StoredForm form;
    // Points at the last element of form.controls. The vector grows only while this is null, so a
    // reallocation cannot leave it dangling.
    StoredControl *open = nullptr;
    int lineNo = 0;
    // lineNo is captured by reference, so the error carries the line being read at the time of the
    // failure.
    auto fail = [&](const QString &message) { return StoredFormResult{std::nullopt, {lineNo, message}}; };

    const QStringList lines = text.split(u'\n');
    for (const QString &raw : lines) {
        ++lineNo;
        QString line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;

        // The line is already trimmed, so a bare "Begin" does not match here and ends up refused
        // as a line without '='.
        if (line.startsWith(QStringLiteral("Begin "), Qt::CaseInsensitive)) {
            if (open)
                return fail(QStringLiteral("Begin inside the control %1; End is missing").arg(open->name));
            const QStringList parts = line.mid(6).split(u' ', Qt::SkipEmptyParts);
            if (parts.size() != 2 || !isIdentifier(parts[0]) || !isIdentifier(parts[1]))
                return fail(QStringLiteral("expected 'Begin <class> <name>'"));
            // Names are compared without regard to case, so "frm_pro" clashes with "Frm_Pro".
            if (form.find(parts[1]))
                return fail(QStringLiteral("the control %1 is stored twice").arg(parts[1]));
            form.controls.push_back({parts[0], parts[1], {}});
            open = &form.controls.back();
            continue;
        }
        if (line.compare(QStringLiteral("End"), Qt::CaseInsensitive) == 0) {
            if (!open)
                return fail(QStringLiteral("End without Begin"));
            open = nullptr;
            continue;
        }

        // Only the first '=' separates; later ones belong to the value, as in a = "x=y".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return fail(QStringLiteral("expected 'key = value'"));
        if (!open)
            return fail(QStringLiteral("a property outside Begin ... End"));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A key "Begin" would come back from the writer as "Begin = ...", which opens a control.
        if (!isIdentifier(key) || key.contains(u'.') || key.compare(QLatin1String("Begin"), Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("'%1' is not a property name").arg(key));
        if (open->properties.contains(key))
            return fail(QStringLiteral("the property %1 is stored twice").arg(key));
        if (value.isEmpty())
            return fail(QStringLiteral("the property %1 has no value").arg(key));

        QVariant parsed;
        if (value.startsWith(u'"')) {
            QString why;
            const std::optional<QString> s = parseQuoted(value, &why);
            if (!s)
                return fail(QStringLiteral("the property %1: %2").arg(key, why));
            parsed = *s;
        } else {
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok, 10);
            // Accepts the signed and the unsigned 32-bit range together. For example 4278190080 is
            // stored as -16777216, and the writer later puts out that negative number, which reads
            // back to the same bits.
            if (!ok || n < INT32_MIN || n > UINT32_MAX)
                return fail(QStringLiteral("the property %1: '%2' is neither a 32-bit number nor quoted text")
                                .arg(key, value));
            // Colours are stored as unsigned 32-bit values; keep their bit pattern.
            parsed = static_cast<qint32>(static_cast<quint32>(n));
        }
        // An invalid QVariant equals no parsed value, so nothing counts as a default and even 0 or
        // an empty text is stored.
        open->properties.write(key, parsed, QVariant());
    }
    // The line reported here is the last one of the text, since the loop has finished.
    if (open)
        return fail(QStringLiteral("the control %1 has no End").arg(open->name));
    return {std::move(form), {}};
}

QString writeStoredForm(const StoredForm &form)
{
    QString out;
    for (const StoredControl &control : form.controls) {
        out += QStringLiteral("Begin %1 %2\n").arg(control.className, control.name);
        for (const PropertyBag::Entry &e : control.properties.entries()) {
            // Text is quoted and everything else is written as a whole number, the two kinds of
            // value the reader accepts.
            const QString value = e.value.typeId() == QMetaType::QString ? quote(e.value.toString())
                                                                         : QString::number(e.value.toLongLong());
            out += QStringLiteral("    %1 = %2\n").arg(e.key, value);
        }
        out += QStringLiteral("End\n");
    }
    return out;
}

} // namespace hosting
