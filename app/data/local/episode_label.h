#pragma once

#include <QString>

// Whether an episode name counts as a number when building its label.
enum class EpisodeNumberSyntax {
    Decimal,          // optional sign, decimal digits
    DecimalOrHex,     // the above, or hexadecimal digits after "0x"
};

// "Tập 1" for a blank name; a name starting with "tập" (any case) trimmed and
// otherwise unchanged; a number N gives "Tập N"; anything else stays trimmed.
QString episodeLabelFor(const QString &episodeName, EpisodeNumberSyntax numbers);
