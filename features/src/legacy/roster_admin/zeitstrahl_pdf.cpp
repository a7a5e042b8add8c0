#include "zeitstrahl_pdf.h"

#include "legacy/compat/pdf_fonts.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace veyl::legacy::roster_admin {

using namespace veyl::docs;
using roster::bericht::ZeitstrahlSpur;

namespace {

const QColor kBeschriftung(0x42, 0x42, 0x42);
const QColor kSpurGrund(0xF5, 0xF5, 0xF5);
const QColor kStundenLinie(0xE0, 0xE0, 0xE0);
const QColor kMitternacht(0x61, 0x61, 0x61);

constexpr std::array<int, 6> kSchritte{1, 2, 3, 4, 6, 12};

QString zweistellig(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString uhr(const DateTime& t)
{
    const DateTime l = t.toLocal();
    return zweistellig(l.hour()) + u':' + zweistellig(l.minute());
}

bool mitternacht(const DateTime& t)
{
    const DateTime l = t.toLocal();
    return l.hour() == 0 && l.minute() == 0;
}

int ersterSchritt(double proStunde, double mindestens)
{
    for (int s : kSchritte)
        if (s * proStunde >= mindestens)
            return s;
    return 24;
}

// Legend entries placed left to right and wrapped into lines.
class FarbLegende : public PdfBlock {
public:
    FarbLegende(std::vector<Farbschluessel> keys, double schrift) : m_keys(std::move(keys)), m_schrift(schrift) {}

    double height(double width) const override
    {
        const std::vector<Platz> plaetze = verteile(width);
        return plaetze.empty() ? 0 : plaetze.back().y + zeilenHoehe();
    }

    double naturalWidth() const override
    {
        double breite = 0;
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            breite += eintragsBreite(m_keys[i]) + (i ? kAbstand : 0);
        return breite;
    }

    void paint(QPainter& painter, const QRectF& area) const override
    {
        const QFont font = compat::PdfFonts::regular()->at(m_schrift);
        const double hoehe = zeilenHoehe();
        for (const Platz& p : verteile(area.width())) {
            const QPointF links = area.topLeft() + QPointF(p.x, p.y);
            painter.fillRect(QRectF(links.x(), links.y() + (hoehe - kFeldHoehe) / 2, kFeldBreite, kFeldHoehe),
                             pdfFarbe(p.key));
            const QRectF text(links.x() + kFeldBreite + 3, links.y(), eintragsBreite(p.key) - kFeldBreite - 3, hoehe);
            PdfText::drawFitted(painter, text, roster::bericht::bezeichnung(p.key), font, PdfAlign::left,
                                PdfVAlign::center);
        }
    }

private:
    static constexpr double kFeldBreite = 14;
    static constexpr double kFeldHoehe = 6;
    static constexpr double kAbstand = 12;
    static constexpr double kZeilenAbstand = 3;

    struct Platz {
        Farbschluessel key;
        double x;
        double y;
    };

    double zeilenHoehe() const
    {
        return std::max(kFeldHoehe, PdfText::lineHeight(compat::PdfFonts::regular()->at(m_schrift)));
    }

    double eintragsBreite(Farbschluessel key) const
    {
        return kFeldBreite + 3
               + std::ceil(PdfText::width(roster::bericht::bezeichnung(key), compat::PdfFonts::regular()->at(m_schrift))
                           + 0.5);
    }

    std::vector<Platz> verteile(double width) const
    {
        std::vector<Platz> plaetze;
        double x = 0;
        double y = 0;
        for (Farbschluessel key : m_keys) {
            const double breite = eintragsBreite(key);
            if (x > 0 && x + breite > width) {
                x = 0;
                y += zeilenHoehe() + kZeilenAbstand;
            }
            plaetze.push_back({key, x, y});
            x += breite + kAbstand;
        }
        return plaetze;
    }

    std::vector<Farbschluessel> m_keys;
    double m_schrift;
};

} // namespace

// --- Colours and geometry ------------------------------------------------------------

QColor pdfFarbe(Farbschluessel key) { return QColor::fromRgba(roster::bericht::argb(key)); }

std::optional<QColor> pdfFarbeHell(Farbschluessel key)
{
    const std::optional<std::uint32_t> hell = roster::bericht::hellArgb(key);
    return hell ? std::optional<QColor>(QColor::fromRgba(*hell)) : std::nullopt;
}

namespace ZeitstrahlPdf {

double xAuf(const Zeitstrahl& z, const DateTime& zeit, double spur)
{
    const double x = double(z.minutenAb(zeit)) / double(z.achsenMinuten()) * spur;
    return std::clamp(x, 0.0, spur);
}

StundenBeschriftung stundenBeschriftung(const Zeitstrahl& z, double breite)
{
    StundenBeschriftung b;
    const double spur = breite - kSpurBeschriftung;
    b.proStunde = spur / z.stunden();
    b.grobSchritt = ersterSchritt(b.proStunde, 24);
    b.kompakt = b.grobSchritt > 2;
    b.mindestAbstand = b.kompakt ? 14 : 24;
    b.schritt = ersterSchritt(b.proStunde, b.mindestAbstand);

    const std::vector<DateTime> marken = z.stundenMarken();
    const auto lage = [&](int i) {
        return std::clamp(xAuf(z, marken[std::size_t(i)], spur) + kSpurBeschriftung - kLabelBreite / 2, 0.0,
                          breite - kLabelBreite);
    };
    const auto label = [&](int i) {
        StundenLabel l;
        l.marke = i;
        l.x = lage(i);
        const DateTime t = marken[std::size_t(i)].toLocal();
        l.fett = mitternacht(t);
        l.text = l.fett ? zweistellig(t.day()) + u'.' + zweistellig(t.month()) + u'.'
                        : (b.kompakt ? zweistellig(t.hour()) : uhr(t));
        l.rechts = l.x >= breite - kLabelBreite;
        return l;
    };
    for (int i = 0; i < int(marken.size()); ++i)
        if (mitternacht(marken[std::size_t(i)]))
            b.labels.push_back(label(i));
    for (int i = 0; i < int(marken.size()); i += b.schritt) {
        const bool gewaehlt = std::any_of(b.labels.begin(), b.labels.end(), [i](const StundenLabel& l) { return l.marke == i; });
        if (gewaehlt)
            continue;
        const double x = lage(i);
        const bool frei = std::all_of(b.labels.begin(), b.labels.end(), [&](const StundenLabel& l) {
            return std::abs(l.x - x) >= b.mindestAbstand;
        });
        if (frei)
            b.labels.push_back(label(i));
    }
    return b;
}

double geschaetzteBreite(const QString& text) { return text.size() * kBalkenSchrift * 0.56 + 3; }

std::optional<QString> balkenText(const ZeitstrahlSegment& s, double balkenBreite)
{
    const QString zeiten = uhr(s.von) + QStringLiteral("–") + uhr(s.bis);
    std::vector<QString> kandidaten;
    if (!s.text.isEmpty()) {
        kandidaten.push_back(s.text + u' ' + zeiten);
        kandidaten.push_back(s.text);
    }
    kandidaten.push_back(zeiten);
    for (const QString& k : kandidaten)
        if (geschaetzteBreite(k) <= balkenBreite)
            return k;
    return std::nullopt;
}

double helligkeit(Farbschluessel key)
{
    const QColor c = pdfFarbe(key);
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

QColor textFarbeAuf(Farbschluessel key) { return helligkeit(key) >= 150 ? QColor(Qt::black) : QColor(Qt::white); }

} // namespace ZeitstrahlPdf

// --- Blocks ---------------------------------------------------------------------------------

PdfBlockPtr farbLegendePdf(const std::vector<Farbschluessel>& keys, double schrift)
{
    return std::make_shared<FarbLegende>(keys, schrift);
}

PdfBlockPtr zeitstrahlPdf(const Zeitstrahl& z, double breite)
{
    using namespace ZeitstrahlPdf;
    if (z.leer())
        return std::make_shared<PdfSpace>(0);

    const double spurBreite = breite - kSpurBeschriftung;
    const VeylDocFontRef normal = compat::PdfFonts::regular();
    const VeylDocFontRef fett = compat::PdfFonts::bold();
    std::vector<PdfBlockPtr> zeilen;

    // Hour labels.
    const StundenBeschriftung beschriftung = stundenBeschriftung(z, breite);
    zeilen.push_back(std::make_shared<PdfPaintedBlock>(
        10,
        [beschriftung, normal, fett](QPainter& painter, const QRectF& area) {
            for (const StundenLabel& l : beschriftung.labels) {
                const QRectF feld(area.left() + l.x, area.top(), kLabelBreite, area.height());
                const QFont font = (l.fett ? fett : normal)->at(6);
                PdfText::drawFitted(painter, feld, l.text, font, l.rechts ? PdfAlign::right : PdfAlign::center,
                                    PdfVAlign::top, kBeschriftung);
            }
        },
        breite));

    // Lanes.
    const std::vector<DateTime> marken = z.stundenMarken();
    for (ZeitstrahlSpur spur : z.spuren()) {
        std::vector<ZeitstrahlSegment> balken;
        for (const ZeitstrahlSegment& s : z.segmente())
            if (s.spur == spur)
                balken.push_back(s);
        auto spurFeld = std::make_shared<PdfPaintedBlock>(
            kSpurHoehe,
            [z, balken, marken, normal](QPainter& painter, const QRectF& area) {
                painter.save();
                painter.setClipRect(area);
                painter.fillRect(area, kSpurGrund);
                const double w = area.width();
                for (const DateTime& mark : marken) {
                    const bool nacht = mitternacht(mark);
                    const double x = std::max(xAuf(z, mark, w) - 0.25, 0.0);
                    const double dicke = nacht ? 0.9 : 0.4;
                    painter.fillRect(QRectF(area.left() + x, area.top(), dicke, area.height()),
                                     nacht ? kMitternacht : kStundenLinie);
                }
                for (const ZeitstrahlSegment& s : balken) {
                    const double x0 = xAuf(z, s.von, w);
                    const double breiteBalken = std::max(xAuf(z, s.bis, w) - x0, 1.0);
                    const QRectF rect(area.left() + x0, area.top() + 1.5, breiteBalken, 10);
                    painter.fillRect(rect, pdfFarbe(s.farbe));
                    if (const std::optional<QString> text = balkenText(s, breiteBalken)) {
                        painter.save();
                        painter.setClipRect(rect, Qt::IntersectClip);
                        const QRectF innen = rect.adjusted(1.5, 0, -1.5, 0);
                        // One line at its own size, never wrapped or shrunk; the
                        // bar's edge cuts what the estimate let through.
                        PdfText::drawFitted(painter, QRectF(innen.left(), innen.top(), innen.width() + 500, innen.height()),
                                            *text, normal->at(kBalkenSchrift), PdfAlign::left, PdfVAlign::center,
                                            textFarbeAuf(s.farbe));
                        painter.restore();
                    }
                }
                painter.restore();
            },
            spurBreite);
        auto beschriftungSpur = std::make_shared<PdfTextBlock>(
            std::vector<PdfRun>{PdfRun{roster::bericht::bezeichnung(spur), normal->at(6.5), kBeschriftung}},
            PdfTextStyle{PdfAlign::left, 1, 0});
        zeilen.push_back(std::make_shared<PdfSpace>(3));
        zeilen.push_back(std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{beschriftungSpur, kSpurBeschriftung, 0}, {spurFeld, 0, 1}}, PdfVAlign::center));
    }

    // Legend under the tracks.
    zeilen.push_back(std::make_shared<PdfSpace>(5));
    zeilen.push_back(std::make_shared<PdfRow>(std::vector<PdfRowPart>{
        {std::make_shared<PdfSpace>(0), kSpurBeschriftung, 0}, {farbLegendePdf(z.legende()), 0, 1}}));
    return std::make_shared<PdfColumn>(std::move(zeilen));
}

} // namespace veyl::legacy::roster_admin
