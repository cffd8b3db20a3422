/*
 * Publishes fixed design values to C++ and QML from a single object. A token is held as a
 * constexpr constant, returned by a getter and exposed by a CONSTANT property, so adding or
 * renaming one means touching all three places. Colours come in two encodings: six hex digits for
 * opaque ones, read with QColor(), and eight digits with alpha first, read with
 * QColor::fromRgba(). The properties have no change signal, so QML bindings keep the value they
 * first read. The icon font is settled at run time, so loadFonts() belongs before the first QML
 * load.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// create() takes only pointers to these two classes, so forward declarations are enough here.
class QQmlEngine;
class QJSEngine;

// The application's one dark theme: its colours, type sizes, spacing and corner
// radii as named tokens. QML reads them from the singleton `AppTheme` (every
// screen uses these instead of literals); C++ uses the constants.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor hint READ hint CONSTANT)
    Q_PROPERTY(QColor chipBackground READ chipBackground CONSTANT)
    Q_PROPERTY(QColor downloadActive READ downloadActive CONSTANT)
    Q_PROPERTY(QColor dialogSurface READ dialogSurface CONSTANT)
    Q_PROPERTY(QColor bodyText READ bodyText CONSTANT)
    Q_PROPERTY(QColor onGold READ onGold CONSTANT)
    Q_PROPERTY(QColor onGoldDialog READ onGoldDialog CONSTANT)
    Q_PROPERTY(QColor rating READ rating CONSTANT)
    Q_PROPERTY(QColor imdb READ imdb CONSTANT)
    Q_PROPERTY(QColor subtitleTag READ subtitleTag CONSTANT)
    Q_PROPERTY(QColor voiceTag READ voiceTag CONSTANT)
    Q_PROPERTY(QColor snackbar READ snackbar CONSTANT)
    Q_PROPERTY(QColor posterShade READ posterShade CONSTANT)
    Q_PROPERTY(QColor pictureShade READ pictureShade CONSTANT)
    Q_PROPERTY(QColor pillGoldStart READ pillGoldStart CONSTANT)
    Q_PROPERTY(QColor pillGoldEnd READ pillGoldEnd CONSTANT)
    Q_PROPERTY(QColor pillGoldStartHover READ pillGoldStartHover CONSTANT)
    Q_PROPERTY(QColor pillGoldEndHover READ pillGoldEndHover CONSTANT)
    Q_PROPERTY(QColor chipGoldStart READ chipGoldStart CONSTANT)
    Q_PROPERTY(QColor chipGoldEnd READ chipGoldEnd CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor scrimStrong READ scrimStrong CONSTANT)
    Q_PROPERTY(QColor scrimHeavy READ scrimHeavy CONSTANT)
    Q_PROPERTY(QColor accentTranslucent READ accentTranslucent CONSTANT)
    Q_PROPERTY(QColor whiteStrong READ whiteStrong CONSTANT)
    Q_PROPERTY(QColor whiteFaint READ whiteFaint CONSTANT)
    Q_PROPERTY(QColor scrimDense READ scrimDense CONSTANT)
    Q_PROPERTY(QColor scrimSoft READ scrimSoft CONSTANT)
    Q_PROPERTY(QColor scrimLight READ scrimLight CONSTANT)
    Q_PROPERTY(QColor whiteTrack READ whiteTrack CONSTANT)
    Q_PROPERTY(QColor whiteDim READ whiteDim CONSTANT)
    Q_PROPERTY(QColor whiteSubtle READ whiteSubtle CONSTANT)
    Q_PROPERTY(QColor whiteBright READ whiteBright CONSTANT)
    Q_PROPERTY(QColor whiteBorder READ whiteBorder CONSTANT)
    Q_PROPERTY(QColor whiteOutline READ whiteOutline CONSTANT)
    Q_PROPERTY(QColor whiteHover READ whiteHover CONSTANT)
    Q_PROPERTY(QColor accentTint READ accentTint CONSTANT)
    Q_PROPERTY(QColor raisedSurface READ raisedSurface CONSTANT)
    Q_PROPERTY(QColor raisedSurfaceHover READ raisedSurfaceHover CONSTANT)
    Q_PROPERTY(QColor cellSurface READ cellSurface CONSTANT)
    Q_PROPERTY(QColor cellHover READ cellHover CONSTANT)
    Q_PROPERTY(QColor fieldSurface READ fieldSurface CONSTANT)
    Q_PROPERTY(QColor fieldBorder READ fieldBorder CONSTANT)
    Q_PROPERTY(QColor disabledControl READ disabledControl CONSTANT)
    Q_PROPERTY(QColor embedPanel READ embedPanel CONSTANT)
    Q_PROPERTY(QColor errorCard READ errorCard CONSTANT)
    Q_PROPERTY(QColor thumbBackdrop READ thumbBackdrop CONSTANT)
    Q_PROPERTY(int fontNano READ fontNano CONSTANT)
    Q_PROPERTY(int glyphSmall READ glyphSmall CONSTANT)
    Q_PROPERTY(int glyphMedium READ glyphMedium CONSTANT)
    Q_PROPERTY(int radiusCell READ radiusCell CONSTANT)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth CONSTANT)
    Q_PROPERTY(int focusRingGap READ focusRingGap CONSTANT)
    Q_PROPERTY(int fontMicro READ fontMicro CONSTANT)
    Q_PROPERTY(int fontTiny READ fontTiny CONSTANT)
    Q_PROPERTY(int fontCaption READ fontCaption CONSTANT)
    Q_PROPERTY(int fontSmall READ fontSmall CONSTANT)
    Q_PROPERTY(int fontBody READ fontBody CONSTANT)
    Q_PROPERTY(int fontLabel READ fontLabel CONSTANT)
    Q_PROPERTY(int fontBodyLarge READ fontBodyLarge CONSTANT)
    Q_PROPERTY(int fontSubtitle READ fontSubtitle CONSTANT)
    Q_PROPERTY(int fontHeading READ fontHeading CONSTANT)
    Q_PROPERTY(int fontTitle READ fontTitle CONSTANT)
    Q_PROPERTY(int fontTitleMedium READ fontTitleMedium CONSTANT)
    Q_PROPERTY(int fontTitleLarge READ fontTitleLarge CONSTANT)
    Q_PROPERTY(int fontHeadline READ fontHeadline CONSTANT)
    Q_PROPERTY(int fontHeadlineLarge READ fontHeadlineLarge CONSTANT)
    Q_PROPERTY(int fontDisplaySmall READ fontDisplaySmall CONSTANT)
    Q_PROPERTY(int fontDisplay READ fontDisplay CONSTANT)
    Q_PROPERTY(int fontDisplayLarge READ fontDisplayLarge CONSTANT)
    Q_PROPERTY(int fontHero READ fontHero CONSTANT)
    Q_PROPERTY(qreal fontToast READ fontToast CONSTANT)
    Q_PROPERTY(int glyphLarge READ glyphLarge CONSTANT)
    Q_PROPERTY(int glyphHuge READ glyphHuge CONSTANT)
    Q_PROPERTY(int glyphGiant READ glyphGiant CONSTANT)
    Q_PROPERTY(int glyphJumbo READ glyphJumbo CONSTANT)
    Q_PROPERTY(int glyphMax READ glyphMax CONSTANT)
    Q_PROPERTY(int glyphHint READ glyphHint CONSTANT)
    Q_PROPERTY(int space2xs READ space2xs CONSTANT)
    Q_PROPERTY(int spaceXs READ spaceXs CONSTANT)
    Q_PROPERTY(int spaceSm READ spaceSm CONSTANT)
    Q_PROPERTY(int spaceMd READ spaceMd CONSTANT)
    Q_PROPERTY(int spaceLg READ spaceLg CONSTANT)
    Q_PROPERTY(int spaceXl READ spaceXl CONSTANT)
    Q_PROPERTY(int space2xl READ space2xl CONSTANT)
    Q_PROPERTY(int space3xl READ space3xl CONSTANT)
    Q_PROPERTY(int space4xl READ space4xl CONSTANT)
    Q_PROPERTY(int space5xl READ space5xl CONSTANT)
    Q_PROPERTY(int pageMargin READ pageMargin CONSTANT)
    Q_PROPERTY(int radiusXs READ radiusXs CONSTANT)
    Q_PROPERTY(int radiusSm READ radiusSm CONSTANT)
    Q_PROPERTY(int radiusPoster READ radiusPoster CONSTANT)
    Q_PROPERTY(int radiusCard READ radiusCard CONSTANT)
    Q_PROPERTY(int radiusSheet READ radiusSheet CONSTANT)
    Q_PROPERTY(int radiusToast READ radiusToast CONSTANT)
    Q_PROPERTY(int radiusChip READ radiusChip CONSTANT)
    Q_PROPERTY(int desktopBreakpoint READ desktopBreakpoint CONSTANT)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT)
    Q_PROPERTY(int shimmerSweepMs READ shimmerSweepMs CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)

public:
    // With six digits the alpha byte of the QRgb is 0. QColor(kAccent) ignores that byte and gives
    // opaque gold, but QColor::fromRgba(kAccent) would give a fully transparent colour. C++ code
    // that uses the opaque constants directly must make the same choice.
    static constexpr QRgb kAccent = 0xCAA62D; // gold: selected and active items
    // Holds the same value as kWarning, but as a separate token: changing one leaves the other as
    // it is.
    static constexpr QRgb kSecondary = 0xF59E0B;
    static constexpr QRgb kError = 0xEF4444;
    static constexpr QRgb kSuccess = 0x10B981;
    static constexpr QRgb kWarning = 0xF59E0B;
    // Blue is the strongest channel here (0x23 against 0x0F), as it is in kSurface, which is
    // lighter in each channel; kBackground is a neutral grey.
    static constexpr QRgb kPageBackground = 0x0F0F23;
    static constexpr QRgb kSurface = 0x1A1A2E;
    static constexpr QRgb kBackground = 0x121212;
    // Dimmer than kBodyText (0xB0B0C0 against 0xD0D0DA) but lighter than kHint, so the three give
    // a falling order of emphasis on dark surfaces.
    static constexpr QRgb kMutedText = 0xB0B0C0;
    static constexpr QRgb kHint = 0x6B7280;
    static constexpr QRgb kChipBackground = 0x16213E;
    // Close to kWarning's 0xF59E0B yet a token of its own, so running downloads and warnings can
    // be recoloured separately.
    static constexpr QRgb kDownloadActive = 0xFF9800; // orange: downloads running
    // Four steps lighter than kSurface in each channel (0x1A to 0x1E, 0x2E to 0x32), which sets a
    // dialog off slightly from such a surface.
    static constexpr QRgb kDialogSurface = 0x1E1E32; // dialogs over the page
    static constexpr QRgb kBodyText = 0xD0D0DA; // running text in dialogs
    // Near black, because the golds are light: white text on 0xE8C547 would have little contrast.
    static constexpr QRgb kOnGold = 0x1A1A1A; // text and icons on the gold of a selected chip
    static constexpr QRgb kOnGoldDialog = 0x111111; // the label of a dialog's gold button
    static constexpr QRgb kRating = 0xFFC107; // amber of scores and ranks
    static constexpr QRgb kImdb = 0xF5C518;
    static constexpr QRgb kSubtitleTag = 0x1E88E5;
    // A different green from kSuccess (0x43A047 against 0x10B981), so this tag does not follow a
    // change to the success colour.
    static constexpr QRgb kVoiceTag = 0x43A047;
    static constexpr QRgb kSnackbar = 0x323232;
    static constexpr QRgb kPosterShade = 0x0B0B1A; // the back of a server card's tilted poster
    static constexpr QRgb kPictureShade = 0x101020; // a picture's box while it loads
    // The start is the lighter stop: the gradient runs from 0xDDBB45 to the darker 0xB48B1C. Its
    // direction is up to the code that draws it.
    static constexpr QRgb kPillGoldStart = 0xDDBB45; // gradient of the filled pill button
    static constexpr QRgb kPillGoldEnd = 0xB48B1C;
    // Each channel of the hover pair is higher than in the resting pair (0xDD to 0xE8 at the
    // start, 0xB4 to 0xC2 at the end), so the whole button brightens. Change the four values as a
    // set.
    static constexpr QRgb kPillGoldStartHover = 0xE8C85A;
    static constexpr QRgb kPillGoldEndHover = 0xC29A22;
    static constexpr QRgb kChipGoldStart = 0xE8C547; // gradient of a highlighted filter chip
    static constexpr QRgb kChipGoldEnd = 0xB8901F;
    // From here the top byte is alpha, counted from 0 to 255: 0x99 is 153, and 153 / 255 = 0.6.
    // The getter must use QColor::fromRgba(); QColor(kScrim) would drop the alpha and paint solid
    // black.
    static constexpr QRgb kScrim = 0x99000000; // black at 60 %: modal backgrounds, badges on pictures
    static constexpr QRgb kScrimStrong = 0xB3000000; // black at 70 %
    static constexpr QRgb kScrimHeavy = 0xCC000000; // black at 80 %
    // The low six digits copy kAccent by hand, as they do in kAccentTint. A new accent must be
    // entered in all three constants, or the translucent golds keep the old hue.
    static constexpr QRgb kAccentTranslucent = 0xCCCAA62D; // the accent at 80 %
    static constexpr QRgb kWhiteStrong = 0xE6FFFFFF; // white at 90 %
    // Over black this blends to 0x333333 (51 of 255 per channel). Over a lighter base the result
    // is lighter too, which an opaque grey would not give.
    static constexpr QRgb kWhiteFaint = 0x33FFFFFF; // white at 20 %
    // Over video, on sheets and in the players' panels
    static constexpr QRgb kScrimDense = 0xE6000000; // black at 90 %: under the player's controls, over a page's picture
    // 0x80 is 128 of 255, so over a white pixel it leaves 127 per channel, a mid grey.
    static constexpr QRgb kScrimSoft = 0x80000000; // black at 50 %: shadows of text over video
    // The black scrims rise in steps of 10 %: kScrimLight 40, kScrimSoft 50, kScrim 60,
    // kScrimStrong 70, kScrimHeavy 80 and kScrimDense 90. The order of declaration does not show
    // this.
    static constexpr QRgb kScrimLight = 0x66000000; // black at 40 %
    // 0x55 is 85, exactly a third of 255.
    static constexpr QRgb kWhiteTrack = 0x55FFFFFF; // white at 33 %: the track of a slider over video, a sheet's handle
    static constexpr QRgb kWhiteDim = 0x80FFFFFF; // white at 50 %: hints over video
    static constexpr QRgb kWhiteSubtle = 0x4DFFFFFF; // white at 30 %: a chip over video
    // 0xDD is 221, and 221 / 255 = 0.867, rounded to 87 %. It lies between kWhiteStrong (0xE6) and
    // kWhiteBorder (0xCC).
    static constexpr QRgb kWhiteBright = 0xDDFFFFFF; // white at 87 %: secondary text over video
    static constexpr QRgb kWhiteBorder = 0xCCFFFFFF; // white at 80 %: a thumbnail's frame
    static constexpr QRgb kWhiteOutline = 0x77FFFFFF; // white at 47 %: an outlined button on a sheet
    // 0x22 is 34, and 34 / 255 = 0.133; over black it gives 0x222222, just enough to mark the
    // hover.
    static constexpr QRgb kWhiteHover = 0x22FFFFFF; // white at 13 %: an outlined button under the mouse
    // Has a quarter of kAccentTranslucent's alpha (0x33 is 51, 0xCC is 204), so the cell beneath
    // stays visible through the gold.
    static constexpr QRgb kAccentTint = 0x33CAA62D; // the accent at 20 %: a cell whose filter is on
    // Back to six digits: this and the surface colours below are opaque and read with QColor(),
    // with kErrorCard as the exception.
    static constexpr QRgb kRaisedSurface = 0x2A2A40; // buttons, chips and fields on a sheet or a dark panel
    // Adds 0x10 to red and green and 0x15 to blue, so hover lightens the control and shifts it
    // slightly towards blue.
    static constexpr QRgb kRaisedSurfaceHover = 0x3A3A55;
    static constexpr QRgb kCellSurface = 0x1E1E34; // an episode cell
    // Lifts kCellSurface by 0x0E in red and green and by 0x14 in blue.
    static constexpr QRgb kCellHover = 0x2C2C48;
    // Darker than kDialogSurface (0x11 against 0x1E in red), so a field reads as sunk into the
    // dialog; kFieldBorder is lighter than both and marks its edge.
    static constexpr QRgb kFieldSurface = 0x11111F; // a text field in a dialog
    static constexpr QRgb kFieldBorder = 0x33334A;
    static constexpr QRgb kDisabledControl = 0x555566; // a control that cannot act now
    static constexpr QRgb kEmbedPanel = 0x0B0B16; // an episode that plays only on its source's page
    // Eight digits among six-digit neighbours: 0xE6 is about 90 % alpha, so a trace of what lies
    // behind the card shows through.
    static constexpr QRgb kErrorCard = 0xE6121220; // the short player's error card
    static constexpr QRgb kThumbBackdrop = 0x333333; // a thumbnail's box while it loads
    // Type sizes (px), for text and for icon glyphs alike; the glyph* sizes only for large icons
    static constexpr int kFontNano = 8;
    // The text sizes rise by 1 px from kFontNano (8) to kFontTitleLarge (20), then by 2 px up to
    // kFontHero (32).
    static constexpr int kFontMicro = 9;
    static constexpr int kFontTiny = 10;
    static constexpr int kFontCaption = 11;
    static constexpr int kFontSmall = 12;
    static constexpr int kFontBody = 13;
    static constexpr int kFontLabel = 14;
    static constexpr int kFontBodyLarge = 15;
    static constexpr int kFontSubtitle = 16;
    static constexpr int kFontHeading = 17;
    static constexpr int kFontTitle = 18;
    static constexpr int kFontTitleMedium = 19;
    static constexpr int kFontTitleLarge = 20;
    static constexpr int kFontHeadline = 22;
    static constexpr int kFontHeadlineLarge = 24;
    static constexpr int kFontDisplaySmall = 26;
    static constexpr int kFontDisplay = 28;
    static constexpr int kFontDisplayLarge = 30;
    static constexpr int kFontHero = 32;
    // Fractional, hence qreal: an int would cut it to 13. At 96 dpi it equals 13.5 / 0.75 = 18 px,
    // the size of kFontTitle. In QML it belongs in font.pointSize, since font.pixelSize takes
    // whole pixels.
    static constexpr qreal kFontToast = 13.5; // a toast's message, set in points (px * 0.75 at 96 dpi)
    // The glyph sizes go 40, 44, 48 and then up in steps of 8 to 88, leaving a gap above
    // kFontHero's 32.
    static constexpr int kGlyphSmall = 40;
    static constexpr int kGlyphMedium = 44;
    static constexpr int kGlyphLarge = 48;
    static constexpr int kGlyphHuge = 56;
    static constexpr int kGlyphGiant = 64;
    static constexpr int kGlyphJumbo = 72;
    static constexpr int kGlyphMax = 80;
    static constexpr int kGlyphHint = 88;
    // Spacing (px)
    static constexpr int kSpace2xs = 2;
    // The scale climbs by 2 px up to kSpace3xl (16), then by 4 px to kSpace5xl (24).
    static constexpr int kSpaceXs = 4;
    static constexpr int kSpaceSm = 6;
    static constexpr int kSpaceMd = 8;
    static constexpr int kSpaceLg = 10;
    static constexpr int kSpaceXl = 12;
    static constexpr int kSpace2xl = 14;
    static constexpr int kSpace3xl = 16;
    static constexpr int kSpace4xl = 20;
    static constexpr int kSpace5xl = 24;
    // Equal to kSpace3xl in value only, so the page margin can change without moving the gaps that
    // use that token.
    static constexpr int kPageMargin = 16;
    // Corner radii (px)
    static constexpr int kRadiusXs = 4;
    // Sits between kRadiusXs (4) and kRadiusSm (8), though its name gives no place in the scale;
    // the radii are listed in rising order, from 4 to 20.
    static constexpr int kRadiusCell = 6;
    static constexpr int kRadiusSm = 8;
    static constexpr int kRadiusPoster = 10;
    static constexpr int kRadiusCard = 12;
    static constexpr int kRadiusSheet = 16;
    static constexpr int kRadiusToast = 18;
    // Half of 40: an item 40 px high with this radius has fully round ends, while a taller one
    // keeps a straight part between its corners.
    static constexpr int kRadiusChip = 20;
    // The keyboard focus indicator: a light gold outline around the focused item.
    static constexpr QRgb kFocusRing = 0xF3DC86;
    // Width and gap add up: with the gap measured from the item's edge, the ring's outer edge lies
    // 3 + 2 = 5 px out, so a container that clips needs at least that much room.
    static constexpr int kFocusRingWidth = 2;
    static constexpr int kFocusRingGap = 3;
    // Rules
    static constexpr int kDesktopBreakpoint = 600; // logical px: wide layout from here
    // In milliseconds, as QML animations expect, so it can be bound to `duration` unchanged.
    static constexpr int kThemeAnimationMs = 200;
    static constexpr int kShimmerSweepMs = 1500; // one sweep of a loading placeholder's highlight

    // Creates the object on the first call and returns the same one afterwards. Nothing is locked
    // around the creation, so calls belong on the GUI thread.
    static AppTheme &instance();
    // The factory that the QML engine looks for on a QML_SINGLETON type. It ignores both engine
    // arguments and hands back the object from instance(), marked as owned by C++, so QML and C++
    // share one theme and the engine does not delete it.
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    // Loads the icon font from the resources; call once after the application object exists.
    static void loadFonts();

    // Returned by value, so changing the result leaves the token alone. QColor(QRgb) yields alpha
    // 255 whatever the top byte holds.
    QColor accent() const { return QColor(kAccent); }
    QColor secondary() const { return QColor(kSecondary); }
    QColor error() const { return QColor(kError); }
    QColor success() const { return QColor(kSuccess); }
    QColor warning() const { return QColor(kWarning); }
    QColor pageBackground() const { return QColor(kPageBackground); }
    QColor surface() const { return QColor(kSurface); }
    QColor background() const { return QColor(kBackground); }
    QColor mutedText() const { return QColor(kMutedText); }
    QColor hint() const { return QColor(kHint); }
    QColor chipBackground() const { return QColor(kChipBackground); }
    QColor downloadActive() const { return QColor(kDownloadActive); }
    QColor dialogSurface() const { return QColor(kDialogSurface); }
    QColor bodyText() const { return QColor(kBodyText); }
    QColor onGold() const { return QColor(kOnGold); }
    QColor onGoldDialog() const { return QColor(kOnGoldDialog); }
    QColor rating() const { return QColor(kRating); }
    QColor imdb() const { return QColor(kImdb); }
    QColor subtitleTag() const { return QColor(kSubtitleTag); }
    QColor voiceTag() const { return QColor(kVoiceTag); }
    QColor snackbar() const { return QColor(kSnackbar); }
    QColor posterShade() const { return QColor(kPosterShade); }
    QColor pictureShade() const { return QColor(kPictureShade); }
    QColor pillGoldStart() const { return QColor(kPillGoldStart); }
    QColor pillGoldEnd() const { return QColor(kPillGoldEnd); }
    QColor pillGoldStartHover() const { return QColor(kPillGoldStartHover); }
    QColor pillGoldEndHover() const { return QColor(kPillGoldEndHover); }
    QColor chipGoldStart() const { return QColor(kChipGoldStart); }
    QColor chipGoldEnd() const { return QColor(kChipGoldEnd); }
    // From here to accentTint() the constants carry alpha and fromRgba() keeps it: scrim() has
    // alpha 153. The plain constructor would compile just as well and silently give an opaque
    // colour.
    QColor scrim() const { return QColor::fromRgba(kScrim); }
    QColor scrimStrong() const { return QColor::fromRgba(kScrimStrong); }
    QColor scrimHeavy() const { return QColor::fromRgba(kScrimHeavy); }
    QColor accentTranslucent() const { return QColor::fromRgba(kAccentTranslucent); }
    QColor whiteStrong() const { return QColor::fromRgba(kWhiteStrong); }
    QColor whiteFaint() const { return QColor::fromRgba(kWhiteFaint); }
    QColor scrimDense() const { return QColor::fromRgba(kScrimDense); }
    QColor scrimSoft() const { return QColor::fromRgba(kScrimSoft); }
    QColor scrimLight() const { return QColor::fromRgba(kScrimLight); }
    QColor whiteTrack() const { return QColor::fromRgba(kWhiteTrack); }
    QColor whiteDim() const { return QColor::fromRgba(kWhiteDim); }
    QColor whiteSubtle() const { return QColor::fromRgba(kWhiteSubtle); }
    QColor whiteBright() const { return QColor::fromRgba(kWhiteBright); }
    QColor whiteBorder() const { return QColor::fromRgba(kWhiteBorder); }
    QColor whiteOutline() const { return QColor::fromRgba(kWhiteOutline); }
    QColor whiteHover() const { return QColor::fromRgba(kWhiteHover); }
    QColor accentTint() const { return QColor::fromRgba(kAccentTint); }
    // Opaque constants again, so the plain constructor is right up to thumbBackdrop(), apart from
    // errorCard().
    QColor raisedSurface() const { return QColor(kRaisedSurface); }
    QColor raisedSurfaceHover() const { return QColor(kRaisedSurfaceHover); }
    QColor cellSurface() const { return QColor(kCellSurface); }
    QColor cellHover() const { return QColor(kCellHover); }
    QColor fieldSurface() const { return QColor(kFieldSurface); }
    QColor fieldBorder() const { return QColor(kFieldBorder); }
    QColor disabledControl() const { return QColor(kDisabledControl); }
    QColor embedPanel() const { return QColor(kEmbedPanel); }
    // Must stay on fromRgba(), unlike its neighbours: QColor(kErrorCard) would lose the 0xE6 alpha
    // and make the card solid.
    QColor errorCard() const { return QColor::fromRgba(kErrorCard); }
    QColor thumbBackdrop() const { return QColor(kThumbBackdrop); }
    int fontNano() const { return kFontNano; }
    int glyphSmall() const { return kGlyphSmall; }
    int glyphMedium() const { return kGlyphMedium; }
    int radiusCell() const { return kRadiusCell; }
    QColor focusRing() const { return QColor(kFocusRing); }
    int focusRingWidth() const { return kFocusRingWidth; }
    int focusRingGap() const { return kFocusRingGap; }
    int fontMicro() const { return kFontMicro; }
    int fontTiny() const { return kFontTiny; }
    int fontCaption() const { return kFontCaption; }
    int fontSmall() const { return kFontSmall; }
    int fontBody() const { return kFontBody; }
    int fontLabel() const { return kFontLabel; }
    int fontBodyLarge() const { return kFontBodyLarge; }
    int fontSubtitle() const { return kFontSubtitle; }
    int fontHeading() const { return kFontHeading; }
    int fontTitle() const { return kFontTitle; }
    int fontTitleMedium() const { return kFontTitleMedium; }
    int fontTitleLarge() const { return kFontTitleLarge; }
    int fontHeadline() const { return kFontHeadline; }
    int fontHeadlineLarge() const { return kFontHeadlineLarge; }
    int fontDisplaySmall() const { return kFontDisplaySmall; }
    int fontDisplay() const { return kFontDisplay; }
    int fontDisplayLarge() const { return kFontDisplayLarge; }
    int fontHero() const { return kFontHero; }
    // The one fractional token; its property is qreal as well, so 13.5 reaches QML unrounded.
    qreal fontToast() const { return kFontToast; }
    int glyphLarge() const { return kGlyphLarge; }
    int glyphHuge() const { return kGlyphHuge; }
    int glyphGiant() const { return kGlyphGiant; }
    int glyphJumbo() const { return kGlyphJumbo; }
    int glyphMax() const { return kGlyphMax; }
    int glyphHint() const { return kGlyphHint; }
    int space2xs() const { return kSpace2xs; }
    int spaceXs() const { return kSpaceXs; }
    int spaceSm() const { return kSpaceSm; }
    int spaceMd() const { return kSpaceMd; }
    int spaceLg() const { return kSpaceLg; }
    int spaceXl() const { return kSpaceXl; }
    int space2xl() const { return kSpace2xl; }
    int space3xl() const { return kSpace3xl; }
    int space4xl() const { return kSpace4xl; }
    int space5xl() const { return kSpace5xl; }
    int pageMargin() const { return kPageMargin; }
    int radiusXs() const { return kRadiusXs; }
    int radiusSm() const { return kRadiusSm; }
    int radiusPoster() const { return kRadiusPoster; }
    int radiusCard() const { return kRadiusCard; }
    int radiusSheet() const { return kRadiusSheet; }
    int radiusToast() const { return kRadiusToast; }
    int radiusChip() const { return kRadiusChip; }
    // isDesktop() applies this limit inclusively: a width of 600 is wide, 599.5 is not. Code that
    // compares by hand must use >= to agree with it.
    int desktopBreakpoint() const { return kDesktopBreakpoint; }
    int themeAnimationMs() const { return kThemeAnimationMs; }
    int shimmerSweepMs() const { return kShimmerSweepMs; }
    // Not inline, because the family name lives in app_theme.cpp, where loadFonts() sets it.
    // Before that call, or if the font does not load, the result is "Material Icons". The property
    // is CONSTANT, so a binding evaluated too early is not refreshed when the name changes.
    QString iconFont() const;

    // Width at which a window counts as desktop (wide) layout.
    Q_INVOKABLE static bool isDesktop(qreal windowWidth) { return windowWidth >= kDesktopBreakpoint; }

private:
    // Private, so the type cannot be default-constructed from outside. The QML engine therefore
    // has to go through create() instead of building a second theme, and instance() stays the one
    // place that calls new.
    AppTheme() = default;
    // Null until the first instance() call. The class never deletes the object, so it outlives any
    // single QML engine.
    static AppTheme *_instance;
};
