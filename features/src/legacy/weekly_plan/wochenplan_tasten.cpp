#include "wochenplan_tasten.h"

#include <array>

namespace veyl::legacy::weekly_plan {

namespace {

// The modifiers the map compares; every other flag (keypad, group switch)
// is ignored.
constexpr Qt::KeyboardModifiers kWochenplanTastenVergleich =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

struct WochenplanTastenEintrag {
    int taste;
    Qt::KeyboardModifiers modifikatoren;
    WochenplanBefehl befehl;
};

// In the order they are tried.
const std::array<WochenplanTastenEintrag, 8> kWochenplanSeitenTasten = {{
    {Qt::Key_Left, Qt::AltModifier, WochenplanBefehl::zurueck},
    {Qt::Key_Right, Qt::AltModifier, WochenplanBefehl::vor},
    {Qt::Key_PageUp, Qt::NoModifier, WochenplanBefehl::zurueck},
    {Qt::Key_PageDown, Qt::NoModifier, WochenplanBefehl::vor},
    {Qt::Key_Home, Qt::NoModifier, WochenplanBefehl::zuHeute},
    {Qt::Key_Z, Qt::ControlModifier, WochenplanBefehl::rueckgaengig},
    {Qt::Key_Z, Qt::MetaModifier, WochenplanBefehl::rueckgaengig},
    {Qt::Key_F5, Qt::NoModifier, WochenplanBefehl::neuLaden},
}};

const std::array<WochenplanTastenEintrag, 11> kWochenplanZellTasten = {{
    {Qt::Key_Left, Qt::NoModifier, WochenplanBefehl::auswahlLinks},
    {Qt::Key_Right, Qt::NoModifier, WochenplanBefehl::auswahlRechts},
    {Qt::Key_Up, Qt::NoModifier, WochenplanBefehl::auswahlHoch},
    {Qt::Key_Down, Qt::NoModifier, WochenplanBefehl::auswahlRunter},
    // Return on the main keyboard, Enter on the keypad.
    {Qt::Key_Return, Qt::NoModifier, WochenplanBefehl::auswahlOeffnen},
    {Qt::Key_Enter, Qt::NoModifier, WochenplanBefehl::auswahlOeffnen},
    {Qt::Key_C, Qt::ControlModifier, WochenplanBefehl::kopieren},
    {Qt::Key_V, Qt::ControlModifier, WochenplanBefehl::einfuegen},
    {Qt::Key_C, Qt::MetaModifier, WochenplanBefehl::kopieren},
    {Qt::Key_V, Qt::MetaModifier, WochenplanBefehl::einfuegen},
    {Qt::Key_Delete, Qt::NoModifier, WochenplanBefehl::loeschen},
}};

template <std::size_t N>
std::optional<WochenplanBefehl> wochenplanTastenSuchen(const std::array<WochenplanTastenEintrag, N>& tabelle, int taste,
                                             Qt::KeyboardModifiers modifikatoren)
{
    for (const WochenplanTastenEintrag& eintrag : tabelle)
        if (eintrag.taste == taste && eintrag.modifikatoren == modifikatoren)
            return eintrag.befehl;
    return std::nullopt;
}

} // namespace

namespace WochenplanTasten {

std::optional<WochenplanBefehl> befehl(int taste, Qt::KeyboardModifiers modifikatoren, bool zellTasten)
{
    const Qt::KeyboardModifiers gedrueckt = modifikatoren & kWochenplanTastenVergleich;
    if (const std::optional<WochenplanBefehl> seite = wochenplanTastenSuchen(kWochenplanSeitenTasten, taste, gedrueckt))
        return seite;
    if (!zellTasten)
        return std::nullopt;
    return wochenplanTastenSuchen(kWochenplanZellTasten, taste, gedrueckt);
}

} // namespace WochenplanTasten

WochenplanRad::WochenplanRad(Uhr uhr) : m_uhr(std::move(uhr))
{
    if (!m_uhr)
        m_uhr = [] { return std::chrono::steady_clock::now(); };
}

std::optional<int> WochenplanRad::richtung(QPoint winkel, Qt::KeyboardModifiers modifikatoren)
{
    // Qt counts a turn away from the user (or to the left) as positive; the
    // page goes forward on a turn towards the user (or to the right).
    int schritt = 0;
    if (winkel.x() != 0)
        schritt = -winkel.x();
    else if (modifikatoren & Qt::ShiftModifier)
        schritt = -winkel.y();
    if (schritt == 0)
        return std::nullopt;
    return schritt > 0 ? 1 : -1;
}

std::optional<int> WochenplanRad::blaettern(QPoint winkel, Qt::KeyboardModifiers modifikatoren)
{
    const std::optional<int> r = richtung(winkel, modifikatoren);
    if (!r)
        return std::nullopt;
    const std::chrono::steady_clock::time_point jetzt = m_uhr();
    if (m_letztes && jetzt - *m_letztes < kSperre)
        return std::nullopt;
    m_letztes = jetzt;
    return r;
}

} // namespace veyl::legacy::weekly_plan
