#include "data/local/episode_label.h"

namespace {

bool isDigit(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    return hex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
}

bool isInteger(QStringView text, EpisodeNumberSyntax numbers)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    bool hex = false;
    if (numbers == EpisodeNumberSyntax::DecimalOrHex && text.size() > 2 && text[0] == u'0'
        && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isDigit(c, hex))
            return false;
    }
    return true;
}

} // namespace

QString episodeLabelFor(const QString &episodeName, EpisodeNumberSyntax numbers)
{
    const QString name = episodeName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Tập 1");
    if (name.toLower().startsWith(QStringLiteral("tập")))
        return name;
    if (isInteger(name, numbers))
        return QStringLiteral("Tập ") + name;
    return name;
}
