/*
 * Converts line breaks between LF text and CR LF records.
 */
#include "widgets/line_breaks.h"

namespace widgets {

std::string ToRecordText(const QString& boxText) {
    QString text = boxText;
    // Everything becomes LF first, pairs before single CRs, so that a CR LF already present does
    // not end as two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

QString ToBoxText(const std::string& recordText) {
    return ToShownLines(QString::fromStdString(recordText));
}

QString ToShownLines(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    return shown;
}

}  // namespace widgets
