#include "tokens/veyl_fonts.h"

#include "log/ui_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QtDebug>

namespace veyl {

namespace {

struct FontFile {
    const char* file;      // name in the assets folder
    const char* subfolder; // "fonts" or "icons"
    const char* system;    // the same file from Debian's packages
};

constexpr FontFile kFiles[] = {
    {"Roboto-Regular.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"},
    {"Roboto-Medium.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"},
    {"Roboto-Bold.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"},
    {"RobotoCondensed-Regular.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf"},
    {"RobotoCondensed-Medium.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Medium.ttf"},
    {"RobotoCondensed-Bold.ttf", "fonts", "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"},
    {"DejaVuSansMono.ttf", "fonts", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
    {"DejaVuSansMono-Bold.ttf", "fonts", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"},
    {"MaterialIcons-Regular.ttf", "icons",
     "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"},
};

struct State {
    QMutex mutex;
    bool loaded = false;
    QString assets;
    QString body;
    QString condensed;
    QString mono;
    QString icons;
};

State& state()
{
    static State s;
    return s;
}

QString findAssets(const QString& given)
{
    QStringList candidates;
    if (!given.isEmpty())
        candidates << given;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        candidates << appDir + QStringLiteral("/assets") << appDir + QStringLiteral("/../assets")
                   << appDir + QStringLiteral("/../share/veyl/assets");
    }
#ifdef VEYL_SOURCE_ASSETS_DIR
    candidates << QStringLiteral(VEYL_SOURCE_ASSETS_DIR);
#endif
    for (const QString& dir : candidates) {
        if (QFileInfo::exists(dir + QStringLiteral("/fonts/Roboto-Regular.ttf")))
            return QDir(dir).absolutePath();
    }
    return {};
}

// Adds one file and returns the family it defines (empty when it could not be loaded).
QString addFont(const QString& assets, const FontFile& f)
{
    QStringList paths;
    if (!assets.isEmpty())
        paths << assets + QLatin1Char('/') + QLatin1String(f.subfolder) + QLatin1Char('/') + QLatin1String(f.file);
    paths << QString::fromLatin1(f.system);
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
    }
    qCWarning(veylUiLog).noquote() << "Schrift nicht gefunden:" << f.file << "- es gilt die Standardschrift.";
    return {};
}

} // namespace

void VeylFonts::ensureLoaded(const QString& assetsDir)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    s.loaded = true;
    s.assets = findAssets(assetsDir);
    QString families[std::size(kFiles)];
    for (size_t i = 0; i < std::size(kFiles); ++i)
        families[i] = addFont(s.assets, kFiles[i]);
    const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString fixedFallback = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    s.body = !families[0].isEmpty() ? families[0] : fallback;
    s.condensed = !families[3].isEmpty() ? families[3] : s.body;
    s.mono = !families[6].isEmpty() ? families[6] : fixedFallback;
    s.icons = families[8];
}

QString VeylFonts::family(VeylFontFamily family)
{
    ensureLoaded();
    State& s = state();
    switch (family) {
    case VeylFontFamily::body: return s.body;
    case VeylFontFamily::condensed: return s.condensed;
    case VeylFontFamily::mono: return s.mono;
    }
    return s.body;
}

QString VeylFonts::iconFamily()
{
    ensureLoaded();
    return state().icons;
}

QString VeylFonts::assetsDir()
{
    ensureLoaded();
    return state().assets;
}

} // namespace veyl
