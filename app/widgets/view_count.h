#pragma once

#include <QString>

// Counts of views, likes and dislikes: 999 → "999", 1500 → "1.5K", 1234567 → "1.2M".
QString formatViewCount(qint64 count);
