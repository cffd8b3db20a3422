// The manifest's light markup: every character of the text is in exactly one
// run, except the markup's own delimiters.

#include "fuzz_targets.h"

#include "services/rich_text.h"

namespace fuzz {

void rich_text(QByteArrayView input)
{
    QString source = QString::fromUtf8(input);
    const QList<RichTextRun> runs = parseRichText(source);
    source.replace(QLatin1String("\\n"), QLatin1String("\n"));
    qsizetype length = 0;
    for (const RichTextRun &run : runs) {
        require(!run.text.isEmpty(), "no run is empty");
        switch (run.style) {
        case RichTextRun::Style::Plain: length += run.text.size(); break;
        case RichTextRun::Style::Bold: length += run.text.size() + 4; break;
        case RichTextRun::Style::Large:
        case RichTextRun::Style::Small: length += run.text.size() + 9; break;
        }
    }
    require(length == source.size(), "the runs and their delimiters make up the whole text");
}

} // namespace fuzz
