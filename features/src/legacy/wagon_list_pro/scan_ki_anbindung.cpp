#include "legacy/wagon_list_pro/scan_ki_anbindung.h"

#include "legacy/wagon_list_pro/anschrift_katalog.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"

#include "errors/errors.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

// The service as the scan flow reads it after a failed question.
class DienstAuskunft final : public KiFehlerAuskunft {
public:
    explicit DienstAuskunft(std::shared_ptr<WagonAiService> dienst) : m_dienst(std::move(dienst)) {}
    const VeylAiError* lastError() const override { return m_dienst->lastError(); }
    QString meldungFuer(const VeylAiError& failure) const override { return WagonAiService::fehlerMeldung(failure); }

private:
    std::shared_ptr<WagonAiService> m_dienst;
};

using Frage = QCoro::Task<QString> (WagonAiService::*)(FotoDatei);

Frage frageFuer(ScanType type)
{
    switch (type) {
    case ScanType::wagonNumber: return &WagonAiService::extractWagonNumber;
    case ScanType::wagonLength: return &WagonAiService::analyzeWagonLength;
    case ScanType::revision: return &WagonAiService::analyzeRevisionGrid;
    case ScanType::maxLoad: return &WagonAiService::analyzeMaxLoad;
    case ScanType::loadLimit: return &WagonAiService::analyzeLoadLimit;
    case ScanType::dangerousGoodsPlacard: return &WagonAiService::analyzeDangerousGoodsPlacard;
    case ScanType::brakeSwitch: return &WagonAiService::analyzeBrakeSwitch;
    case ScanType::brakeBlock: return &WagonAiService::analyzeBrakeBlock;
    case ScanType::printedWagonList: return &WagonAiService::analyzePrintedWagonListPhoto;
    case ScanType::document:
    case ScanType::vkmMarking:
    case ScanType::halterEmail: break;
    }
    return nullptr;
}

FotoDatei alsFotoDatei(const compat::GewaehlteDatei& foto)
{
    return FotoDatei{foto.path, std::nullopt, foto.contentType};
}

} // namespace

ScanFlowRunner::KiLeser fotoFrageFuer(ScanType type, std::shared_ptr<WagonAiService> dienst)
{
    const Frage frage = frageFuer(type);
    if (!frage || !dienst)
        return {};
    return [frage, dienst = std::move(dienst)](compat::GewaehlteDatei foto) -> QCoro::Task<QString> {
        // The service stays alive while its question runs.
        std::shared_ptr<WagonAiService> halten = dienst;
        co_return co_await (halten.get()->*frage)(alsFotoDatei(foto));
    };
}

ScanFlowRunner::KiLeser AnschriftKatalog::kiLeser(Anschrift anschrift, std::shared_ptr<WagonAiService> dienst)
{
    const std::optional<ScanType> typ = eintrag(anschrift).scanTyp;
    if (!typ)
        throw StateError(text(anschrift) + QStringLiteral(" wird nicht über den ScanFlowRunner gelesen."));
    return fotoFrageFuer(*typ, std::move(dienst));
}

ScanKiAnbindung ScanKiAnbindung::ueber(std::shared_ptr<WagonAiService> dienst)
{
    ScanKiAnbindung anbindung;
    anbindung.dienst = dienst;
    anbindung.auskunft = std::make_shared<DienstAuskunft>(dienst);
    anbindung.wagennummer = fotoFrageFuer(ScanType::wagonNumber, dienst);
    anbindung.fotoFrage = [dienst](ScanType type) { return fotoFrageFuer(type, dienst); };
    // The guided scan asks only for inscriptions it reads itself.
    anbindung.kiLeserFuer = [dienst](Anschrift anschrift) -> ScanFlowRunner::KiLeser {
        if (!AnschriftKatalog::eintrag(anschrift).scanTyp)
            return {};
        return AnschriftKatalog::kiLeser(anschrift, dienst);
    };
    return anbindung;
}

ScanKiAnbindung ScanKiAnbindung::neu()
{
    return ueber(std::make_shared<WagonAiService>());
}

} // namespace veyl::legacy::wagon_list_pro
