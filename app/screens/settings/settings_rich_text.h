#pragma once

#include <QList>
#include <QString>

// The settings screen's own light markup for the app description: **bold**,
// [lg]large[/lg] and [sm]small[/sm], with escaped line breaks (a backslash
// and "n") inside any piece.
namespace SettingsRichText {

enum class Style { Plain, Bold, Large, Small };

struct Piece
{
    QString text;
    Style style = Style::Plain;
    bool lineBreak = false; // a line break, with no text

    bool operator==(const Piece &) const = default;
};

// The text consumed from the left: the marker that starts earliest wins (bold,
// then large, then small on equal starts); text before it is plain.
QList<Piece> parse(const QString &text);

// Rich text for a QML Text (RichText), every character of `text` escaped.
QString toHtml(const QString &text);

} // namespace SettingsRichText
