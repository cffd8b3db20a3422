// Draws the sample catalogue's artwork: a poster (2:3), a thumbnail (16:9) and, for featured
// titles, a slider background per title; an avatar per person; the poster ads and the logo.
// Each picture carries its title's own text and colours, so every card looks different.
//
// Usage: tavelo-sample-images OUT_DIR STAMP_FILE SOURCE_FILE
// The result is cached under ~/.cache/tavelo/sample-images/<hash of this source and the content>.

#include "content/catalogue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

using sample::Catalogue;
using sample::Person;
using sample::Title;

constexpr int kJpegQuality = 82;

// Unpacks 0xRRGGBB: 0xC62828 gives red 198, green 40 and blue 40. The top byte is ignored.
QColor rgb(std::uint32_t value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Sizes are in pixels, not points, so the fixed text boxes below do not depend on the screen's
// resolution setting. Fractions are cut off.
QFont font(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    return f;
}

// Fills with the title's gradient and a few soft circles placed by its id.
void background(QPainter &p, const QRect &area, std::uint32_t a, std::uint32_t b, int seed)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, rgb(a));
    gradient.setColorAt(1, rgb(b));
    p.fillRect(area, gradient);
    p.setPen(Qt::NoPen);
    // Unsigned arithmetic wraps around by definition, so a seed gives the same circles on every
    // run.
    unsigned s = unsigned(seed) * 2654435761u;
    for (int i = 0; i < 5; ++i) {
        s = s * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat quickly in a generator of this kind; the
        // remainder then gives 0 to 0.999 of the width.
        const qreal x = area.width() * ((s >> 8) % 1000) / 1000.0;
        s = s * 1103515245u + 12345u;
        const qreal y = area.height() * ((s >> 8) % 1000) / 1000.0;
        // The radius runs from 0.15 to 0.546 of the width, which is 45 to about 164 pixels on a
        // 300 pixel wide poster.
        const qreal r = area.width() * (0.15 + ((s >> 4) % 100) / 250.0);
        QRadialGradient glow(QPointF(x, y), r);
        QColor light = rgb(a).lighter(150);
        light.setAlpha(110);
        glow.setColorAt(0, light);
        // Fading to the same colour at alpha 0, instead of to another colour, lets the circle end
        // without a visible rim.
        light.setAlpha(0);
        glow.setColorAt(1, light);
        p.setBrush(glow);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // Darken the lower part so the text stays readable.
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    // The upper 45 percent stays clear; from there the black rises to alpha 170 of 255, about two
    // thirds, at the bottom edge. It is painted after the circles so that it dims them too.
    shade.setColorAt(0.45, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(area, shade);
}

// Draws wrapped text inside a box, shrinking the font until it fits.
void fittedText(QPainter &p, const QRectF &box, const QString &value, qreal pixelSize, int flags)
{
    QFont f = font(pixelSize, true);
    // Steps down by 2 pixels: a start of 34 is measured at 34, 32 and so on to 12. Size 10 ends
    // the loop unmeasured, so a very long text is still drawn and may overflow the box.
    while (f.pixelSize() > 10) {
        const QRectF needed = QFontMetricsF(f).boundingRect(box, flags | Qt::TextWordWrap, value);
        // Wrapping breaks between words only, so a single long word can be too wide while the
        // height fits; both have to be tested.
        if (needed.height() <= box.height() && needed.width() <= box.width())
            break;
        f.setPixelSize(f.pixelSize() - 2);
    }
    p.setFont(f);
    // The translucent dark copy, shifted by 2 pixels, is a shadow and has to be drawn before the
    // white text that covers it.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(2, 2), flags | Qt::TextWordWrap, value);
    p.setPen(Qt::white);
    p.drawText(box, flags | Qt::TextWordWrap, value);
}

QString kindLine(const Title &t)
{
    // The kind and the countries of a title are indexes into the catalogue's lists. A title needs
    // at least one country, because front() on an empty list is undefined; only the first one is
    // shown.
    const Catalogue &c = sample::catalogue();
    const auto &kind = c.kinds[std::size_t(t.kind)];
    const auto &country = c.countries[std::size_t(t.countries.front())];
    return text(kind.displayName.value_or(kind.name)) + QStringLiteral(" · ") + text(country.name) +
           QStringLiteral(" · ") + QString::number(t.year);
}

bool save(const QImage &image, const QString &path)
{
    // QImage::save does not create folders. mkpath also succeeds when the folder exists, and if it
    // fails the save below fails and reports it.
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "JPG", kJpegQuality);
}

bool poster(const Title &t, const QString &path)
{
    QImage image(300, 450, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, image.rect(), t.colourA, t.colourB, t.id);
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(font(13, true));
    p.drawText(QRectF(16, 14, 268, 20), Qt::AlignLeft, t.vertical ? QStringLiteral("SHORT DRAMA") : QStringLiteral("TAVELO"));
    // Bottom alignment makes a short title sit just above the original name, while a longer one
    // grows upwards from y 370 towards 250.
    fittedText(p, QRectF(18, 250, 264, 120), text(t.title), 34, Qt::AlignLeft | Qt::AlignBottom);
    p.setFont(font(13, false));
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(18, 378, 264, 20), Qt::AlignLeft | Qt::AlignVCenter, text(t.originalName));
    p.setFont(font(12, true));
    p.setPen(rgb(t.colourA).lighter(170));
    p.drawText(QRectF(18, 404, 264, 20), Qt::AlignLeft | Qt::AlignVCenter, kindLine(t));
    // Painting has to be finished before the image is read for saving; the other drawing functions
    // keep the same order.
    p.end();
    return save(image, path);
}

bool thumbnail(const Title &t, const QString &path)
{
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The colours are swapped and the seed is shifted, so the thumbnail does not repeat the
    // poster's background. The slider shifts the seed too, but keeps the poster's colour order.
    background(p, image.rect(), t.colourB, t.colourA, t.id + 7);
    fittedText(p, QRectF(24, 120, 432, 90), text(t.title), 32, Qt::AlignLeft | Qt::AlignBottom);
    p.setFont(font(14, false));
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(24, 218, 432, 24), Qt::AlignLeft | Qt::AlignVCenter, kindLine(t));
    // A play mark, as on a video still.
    QPainterPath play;
    // The triangle spans y 30 to 62 near the right edge, well above the title box that starts at
    // 120.
    play.moveTo(420, 30);
    play.lineTo(448, 46);
    play.lineTo(420, 62);
    play.closeSubpath();
    p.fillPath(play, QColor(255, 255, 255, 190));
    p.end();
    return save(image, path);
}

bool slider(const Title &t, const QString &path)
{
    QImage image(1280, 540, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, image.rect(), t.colourA, t.colourB, t.id + 13);
    fittedText(p, QRectF(64, 250, 900, 150), text(t.title), 72, Qt::AlignLeft | Qt::AlignBottom);
    p.setFont(font(24, false));
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(64, 410, 1100, 40), Qt::AlignLeft | Qt::AlignVCenter, text(t.originalName) + QStringLiteral("  ·  ") + kindLine(t));
    p.end();
    return save(image, path);
}

// Takes the first letter of each word and keeps the last two: "Nguyen Van An" gives "NVA" and then
// "VA". A single word gives one letter. Skipping empty parts guarantees that front() has a
// character, even with double spaces.
QString initials(const std::string &name)
{
    QString result;
    for (const QString &word : text(name).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result += word.front().toUpper();
    return result.right(2);
}

bool avatar(const Person &person, const QString &path)
{
    QImage image(240, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The mask limits each channel to 63, so the gradient ends in a dark shade derived from the
    // person's own colour: 0xC62828 becomes 0x062828.
    background(p, image.rect(), person.colour, person.colour & 0x3F3F3F, person.id);
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(120, 100), 56, 56);
    p.setPen(Qt::white);
    p.setFont(font(52, true));
    // The box spans y 44 to 156 and the full width, so its centre is that of the circle above,
    // (120, 100), and the initials sit in the middle of it.
    p.drawText(QRectF(0, 44, 240, 112), Qt::AlignCenter, initials(person.name));
    p.setFont(font(16, false));
    p.drawText(QRectF(8, 176, 224, 40), Qt::AlignCenter, text(person.name));
    p.end();
    return save(image, path);
}

bool adPoster(int number, const QString &path)
{
    static const std::uint32_t colours[] = {0xC62828, 0x1565C0, 0x2E7D32};
    static const char *const lines[] = {"Gói VIP chỉ 19.000đ/tháng", "Xem phim không quảng cáo", "Tải app, nhận quà mỗi ngày"};
    // Numbers start at 1, and the remainder reuses the three designs in turn: 1 gives index 0 and
    // 4 gives 0 again. Number 0 would give a negative index.
    const int i = (number - 1) % 3;
    QImage image(600, 900, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, image.rect(), colours[i], colours[i] & 0x202020, 900 + number);
    p.setPen(Qt::white);
    p.setFont(font(30, true));
    p.drawText(QRectF(40, 60, 520, 50), Qt::AlignLeft, QStringLiteral("QUẢNG CÁO %1").arg(number));
    fittedText(p, QRectF(40, 480, 520, 280), QString::fromUtf8(lines[i]), 64, Qt::AlignLeft | Qt::AlignBottom);
    p.end();
    return save(image, path);
}

bool logo(const QString &path)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0x12, 0x12, 0x12));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xCA, 0xA6, 0x2D));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(28, 28, 200, 200), 44, 44);
    p.setPen(QColor(0x12, 0x12, 0x12));
    p.setFont(font(140, true));
    p.drawText(QRectF(28, 28, 200, 200), Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    return save(image, path);
}

// Everything that changes the pictures: this program's source and the catalogue's content.
QString contentHash(const QString &sourceFile)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QFile source(sourceFile);
    if (source.open(QIODevice::ReadOnly))
        hash.addData(source.readAll());
    const Catalogue &c = sample::catalogue();
    for (const Title &t : c.titles) {
        // The bars keep neighbouring values apart, so "ab" followed by "c" does not hash like "a"
        // followed by "bc".
        hash.addData(QByteArray::fromStdString(t.slug + "|" + t.title + "|" + t.originalName + "|" +
                                               std::to_string(t.colourA) + "|" + std::to_string(t.colourB) + "|" +
                                               std::to_string(t.featured) + std::to_string(t.year)));
    }
    for (const Person &p : c.persons)
        hash.addData(QByteArray::fromStdString(p.slug + "|" + p.name + "|" + std::to_string(p.colour)));
    // Sixteen hex digits are the first 8 bytes of the digest, which keeps the cache folder's name
    // short.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

bool drawAll(const QString &dir)
{
    const Catalogue &c = sample::catalogue();
    bool ok = true;
    for (const Title &t : c.titles) {
        // The drawing call stands before "&& ok", so one failure does not stop the remaining
        // pictures from being drawn, yet the final result stays false. The slug is the file name,
        // so it has to be unique among titles.
        ok = poster(t, dir + "/posters/" + text(t.slug) + ".jpg") && ok;
        ok = thumbnail(t, dir + "/thumbs/" + text(t.slug) + ".jpg") && ok;
        if (t.featured)
            ok = slider(t, dir + "/sliders/" + text(t.slug) + ".jpg") && ok;
    }
    for (const Person &p : c.persons)
        if (p.hasAvatar)
            ok = avatar(p, dir + "/avatars/" + text(p.slug) + ".jpg") && ok;
    for (int n = 1; n <= 3; ++n)
        ok = adPoster(n, dir + QStringLiteral("/ads/poster-%1.jpg").arg(n)) && ok;
    ok = logo(dir + "/logo.jpg") && ok;
    return ok;
}

bool copyTree(const QString &from, const QString &to)
{
    // With an existing target folder, cp would put the source inside it instead of in its place,
    // so the old tree goes first and only the parent is created.
    QDir(to).removeRecursively();
    QDir().mkpath(QFileInfo(to).path());
    // execute waits for cp and returns its exit code, or a negative number when it cannot start or
    // crashes, so only 0 means a full copy.
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to}) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is created, which is when Qt chooses its
    // platform plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build logs stay quiet: a build machine often has no runtime folder, which Qt mentions.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && !message.startsWith(QLatin1String("QStandardPaths:")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Fonts and text painting need a QGuiApplication, so it has to exist before anything is drawn.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The list includes the program's name, so three arguments make four entries.
    if (args.size() != 4) {
        std::fprintf(stderr, "Usage: tavelo-sample-images OUT_DIR STAMP_FILE SOURCE_FILE\n");
        return 2;
    }
    const QString out = args[1], stamp = args[2];
    const QString hash = contentHash(args[3]);
    QString cacheRoot = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cacheRoot.isEmpty())
        cacheRoot = QDir::homePath() + "/.cache";
    cacheRoot += "/tavelo/sample-images";
    if (!QDir().mkpath(cacheRoot) || !QFileInfo(cacheRoot).isWritable())
        cacheRoot = QFileInfo(out).absolutePath() + "/.images-cache"; // no writable cache: keep it in the build
    const QString cache = cacheRoot + "/" + hash;

    // The marker is the last file written to a finished set, so a cache folder without it is not
    // reused. When it is present, drawing is skipped and only the copy and the stamp below remain.
    if (!QFile::exists(cache + "/.complete")) {
        const QString work = cacheRoot + "/.work-" + hash;
        // An interrupted run can leave a partly filled work folder behind; drawing starts from an
        // empty one.
        QDir(work).removeRecursively();
        if (!drawAll(work)) {
            std::fprintf(stderr, "tavelo-sample-images: could not write the images under %s\n", qPrintable(work));
            return 1;
        }
        QFile complete(work + "/.complete");
        complete.open(QIODevice::WriteOnly);
        complete.close();
        // The rename below needs its target to be absent, and a folder without the marker may
        // still be there.
        QDir(cache).removeRecursively();
        for (const QString &old : QDir(cacheRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (old != ".work-" + hash)
                QDir(cacheRoot + "/" + old).removeRecursively(); // earlier versions
        // Both folders share one parent, so this is a plain rename and the set appears under its
        // final name as a whole.
        if (!QDir().rename(work, cache))
            return 1;
    }
    if (!copyTree(cache, out))
        return 1;
    // The marker only serves the cache and does not belong in the output.
    QFile::remove(out + "/.complete");
    QFile stampFile(stamp);
    if (!stampFile.open(QIODevice::WriteOnly))
        return 1;
    // The stamp is written last, so a failed drawing or copy leaves it untouched.
    QTextStream(&stampFile) << hash << '\n';
    return 0;
}
