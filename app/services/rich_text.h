#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One styled run of the manifest's light markup: **bold**, [lg]large[/lg], [sm]small[/sm].
struct RichTextRun
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(Style style MEMBER style CONSTANT)

public:
    enum class Style { Plain, Bold, Large, Small };
    Q_ENUM(Style)

    QString text;
    Style style = Style::Plain;

    bool operator==(const RichTextRun &) const = default;
};

// Splits markup into runs. Escaped line breaks (a backslash and "n") become real
// ones; markup never spans a line break and never nests.
QList<RichTextRun> parseRichText(const QString &text);
