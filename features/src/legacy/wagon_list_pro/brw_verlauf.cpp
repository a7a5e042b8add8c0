#include "legacy/wagon_list_pro/brw_verlauf.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "json/veyl_json.h"
#include "prefs/preferences.h"
#include "value/veyl_value.h"

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kKennung = QStringLiteral("k");
const QString kAbschnitt = QStringLiteral("a");
const QString kTitel = QStringLiteral("t");

QString fehlerText(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

} // namespace

QString BrwVerlaufEintrag::id() const
{
    return kennung + QLatin1Char('|') + abschnitt.value_or(QString());
}

size_t qHash(const BrwVerlaufEintrag& eintrag, size_t seed)
{
    return qHash(eintrag.id(), seed);
}

BrwVerlauf::BrwVerlauf(prefs::Preferences* preferences) : m_preferences(preferences) {}

BrwVerlauf BrwVerlauf::geraet()
{
    return BrwVerlauf(compat::LegacyDi::find<prefs::Preferences>());
}

QList<BrwVerlaufEintrag> BrwVerlauf::laden() const
{
    QList<BrwVerlaufEintrag> eintraege;
    if (!m_preferences)
        return eintraege;
    try {
        const std::optional<QString> text = m_preferences->getText(QString::fromLatin1(kSchluessel));
        if (!text || text->trimmed().isEmpty())
            return eintraege;
        const VeylValue wert = VeylJson::parse(*text);
        if (!wert.isList())
            return eintraege;
        for (const VeylValue& element : wert.toList()) {
            if (!element.isMap())
                continue;
            const VeylMap& objekt = element.toMap();
            const VeylValue& kennung = objekt.value(kKennung);
            if (!kennung.isText() || kennung.toText().isEmpty())
                continue;
            BrwVerlaufEintrag eintrag{kennung.toText(), std::nullopt, {}};
            const VeylValue& abschnitt = objekt.value(kAbschnitt);
            if (abschnitt.isText() && !abschnitt.toText().isEmpty())
                eintrag.abschnitt = abschnitt.toText();
            const VeylValue& titel = objekt.value(kTitel);
            if (titel.isText())
                eintrag.titel = titel.toText();
            eintraege.append(std::move(eintrag));
        }
    } catch (...) {
        compat::compatLog(QStringLiteral("[BRW] Verlauf nicht lesbar: ") + fehlerText(std::current_exception()));
        return {};
    }
    return eintraege;
}

void BrwVerlauf::merken(const BrwVerlaufEintrag& eintrag)
{
    if (!m_preferences)
        return;
    QList<BrwVerlaufEintrag> neu{eintrag};
    for (const BrwVerlaufEintrag& alt : laden()) {
        if (alt.id() != eintrag.id())
            neu.append(alt);
    }
    if (neu.size() > kMaxEintraege)
        neu.resize(kMaxEintraege);
    VeylList liste;
    liste.reserve(neu.size());
    for (const BrwVerlaufEintrag& e : neu) {
        VeylMap objekt{{kKennung, e.kennung}};
        if (e.abschnitt)
            objekt.insert(kAbschnitt, *e.abschnitt);
        if (!e.titel.isEmpty())
            objekt.insert(kTitel, e.titel);
        liste.push_back(std::move(objekt));
    }
    try {
        m_preferences->setText(QString::fromLatin1(kSchluessel), VeylJson::toText(VeylValue(std::move(liste))));
    } catch (...) {
        compat::compatLog(QStringLiteral("[BRW] Verlauf nicht gespeichert: ") + fehlerText(std::current_exception()));
    }
}

} // namespace veyl::legacy::wagon_list_pro
