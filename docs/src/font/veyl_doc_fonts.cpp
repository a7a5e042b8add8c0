#include "veyl_doc_fonts.h"

#include "asset/doc_assets.h"
#include "errors/errors.h"

#include <QFontDatabase>
#include <QRawFont>

#include <exception>
#include <map>

namespace veyl::docs {

QFont VeylDocFont::at(double points) const
{
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setStyleName(styleName);
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

VeylDocFontRef VeylDocFonts::load(const QString& asset)
{
    static std::map<QString, VeylDocFontRef> cache;
    if (auto found = cache.find(asset); found != cache.end())
        return found->second;
    const QByteArray bytes = DocAssets::read(asset);
    const QRawFont raw(bytes, 12);
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (!raw.isValid() || id < 0)
        throw StateError(QStringLiteral("Schrift nicht lesbar: %1").arg(asset));
    auto font = std::make_shared<VeylDocFont>();
    font->asset = asset;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    font->family = families.isEmpty() ? raw.familyName() : families.first();
    font->styleName = raw.styleName();
    font->weight = raw.weight();
    font->italic = raw.style() != QFont::StyleNormal;
    font->fontId = id;
    cache.emplace(asset, font);
    return font;
}

VeylDocFontRef VeylDocFonts::body() { return load(QString::fromLatin1(kBody)); }
VeylDocFontRef VeylDocFonts::bodyBold() { return load(QString::fromLatin1(kBodyBold)); }
VeylDocFontRef VeylDocFonts::bodyItalic() { return load(QString::fromLatin1(kBodyItalic)); }
VeylDocFontRef VeylDocFonts::displayBold() { return load(QString::fromLatin1(kDisplayBold)); }
VeylDocFontRef VeylDocFonts::numeric() { return load(QString::fromLatin1(kNumeric)); }
VeylDocFontRef VeylDocFonts::numericBold() { return load(QString::fromLatin1(kNumericBold)); }

VeylDocFontSet VeylDocFonts::set()
{
    VeylDocFontRef faces[6];
    VeylDocFontRef (*loaders[6])() = {body, bodyBold, bodyItalic, displayBold, numeric, numericBold};
    std::exception_ptr first;
    for (int i = 0; i < 6; ++i) {
        try {
            faces[i] = loaders[i]();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
    return {faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]};
}

} // namespace veyl::docs
