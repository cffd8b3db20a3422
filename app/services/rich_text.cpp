#include "services/rich_text.h"

#include <QRegularExpression>

QList<RichTextRun> parseRichText(const QString &text)
{
    // A dot does not match a line break; the shortest enclosed text wins.
    static const QRegularExpression markup(
        QStringLiteral(R"(\*\*(.+?)\*\*|\[lg\](.+?)\[/lg\]|\[sm\](.+?)\[/sm\])"));

    QString source = text;
    source.replace(QLatin1String("\\n"), QLatin1String("\n"));

    QList<RichTextRun> runs;
    qsizetype position = 0;
    for (auto it = markup.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > position)
            runs.append({source.mid(position, match.capturedStart() - position), RichTextRun::Style::Plain});
        if (match.capturedLength(1) > 0)
            runs.append({match.captured(1), RichTextRun::Style::Bold});
        else if (match.capturedLength(2) > 0)
            runs.append({match.captured(2), RichTextRun::Style::Large});
        else
            runs.append({match.captured(3), RichTextRun::Style::Small});
        position = match.capturedEnd();
    }
    if (position < source.size())
        runs.append({source.mid(position), RichTextRun::Style::Plain});
    return runs;
}
