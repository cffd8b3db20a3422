/*
 * Turns the app description's light markup into HTML in two passes. `parse` cuts the text into a
 * flat list of styled pieces and line breaks, and `toHtml` renders these in order inside one div
 * that sets the default look. Markers do not nest: text captured by one is not parsed again, so
 * `**[lg]a[/lg]**` gives bold text with the inner tags shown literally.
 */
#include "settings_rich_text.h"

#include "theme/app_theme.h"

#include <QColor>
#include <QRegularExpression>

#include <array>

namespace SettingsRichText {

namespace {

// Appends `text` split on escaped line breaks: a break between parts, no empty parts.
void appendSplit(QList<Piece> &pieces, const QString &text, Style style)
{
    // Splits on two characters, a backslash and an "n", not on a real newline. "a\nb" written that
    // way gives a, break, b; two in a row give two breaks.
    const QStringList parts = text.split(QLatin1String("\\n"));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            pieces.append({QString(), Style::Plain, true});
        if (!parts[i].isEmpty())
            pieces.append({parts[i], style, false});
    }
}

} // namespace

QList<Piece> parse(const QString &text)
{
    // A dot does not match a line break; the shortest enclosed text wins.
    static const std::array<std::pair<QRegularExpression, Style>, 3> markers{{
        {QRegularExpression(QStringLiteral(R"(\*\*(.+?)\*\*)")), Style::Bold},
        {QRegularExpression(QStringLiteral(R"(\[lg\](.+?)\[/lg\])")), Style::Large},
        {QRegularExpression(QStringLiteral(R"(\[sm\](.+?)\[/sm\])")), Style::Small},
    }};

    QList<Piece> pieces;
    qsizetype position = 0;
    // For "a **b** c" the bold match starts at 2: "a " is added as plain, "b" as bold, and the
    // scan resumes at 7 with " c". Every match is non-empty, so the position always advances.
    while (position < text.size()) {
        QRegularExpressionMatch earliest;
        Style style = Style::Plain;
        for (const auto &[pattern, markerStyle] : markers) {
            const QRegularExpressionMatch match = pattern.match(text, position);
            if (match.hasMatch() && (!earliest.hasMatch() || match.capturedStart() < earliest.capturedStart())) {
                earliest = match;
                style = markerStyle;
            }
        }
        // No complete marker remains, so the rest is plain; an unclosed `**` is therefore shown as
        // typed.
        if (!earliest.hasMatch()) {
            appendSplit(pieces, text.mid(position), Style::Plain);
            break;
        }
        appendSplit(pieces, text.mid(position, earliest.capturedStart() - position), Style::Plain);
        appendSplit(pieces, earliest.captured(1), style);
        position = earliest.capturedEnd();
    }
    return pieces;
}

QString toHtml(const QString &text)
{
    const QString white = QStringLiteral("#FFFFFF");
    const QString light = QColor(AppTheme::kMutedText).name();
    const QString muted = QColor(AppTheme::kHint).name();
    QString html = QStringLiteral("<div style=\"line-height:150%; font-size:14px; color:%1\">").arg(light);
    for (const Piece &piece : parse(text)) {
        if (piece.lineBreak) {
            html += QStringLiteral("<br>");
            continue;
        }
        // Escaping must come before the newline replacement, or the inserted `<br>` would be
        // escaped too.
        QString escaped = piece.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QLatin1String("<br>")); // a real line break is shown as one
        switch (piece.style) {
        case Style::Plain: html += escaped; break;
        case Style::Bold:
            // Both values go into one `arg` call, so a "%1" inside the description is not taken
            // for a placeholder.
            html += QStringLiteral("<span style=\"color:%1; font-weight:700; font-size:14px\">%2</span>").arg(white, escaped);
            break;
        case Style::Large:
            html += QStringLiteral("<span style=\"color:%1; font-weight:600; font-size:17px\">%2</span>").arg(white, escaped);
            break;
        case Style::Small:
            html += QStringLiteral("<span style=\"color:%1; font-size:11px\">%2</span>").arg(muted, escaped);
            break;
        }
    }
    return html + QStringLiteral("</div>");
}

} // namespace SettingsRichText
