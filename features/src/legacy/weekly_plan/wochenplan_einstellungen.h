#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::legacy::roster_admin {
// Defined with the planning lists (dienstplan_verwaltung_daten.h); its first
// value, operational staff, is the default.
enum class MitarbeiterRollen;
} // namespace veyl::legacy::roster_admin

namespace veyl::legacy::weekly_plan {

// How a cell of the plan shows a day, from the least to the most.
enum class Zellenform { kompakt, mittel, ausfuehrlich };

// "kompakt", "mittel", "ausfuehrlich": the stored form.
QString name(Zellenform form);
// Exactly one of the three names; none for anything else.
std::optional<Zellenform> zellenformAus(const QString& name);

// One dispatcher's view of the weekly plan on one device: an immutable value
// that the page replaces with a changed copy on every choice.
class WochenplanEinstellungen {
public:
    using MitarbeiterRollen = ::veyl::legacy::roster_admin::MitarbeiterRollen;

    // The defaults: automatic sizes and cell form, every shift field and the
    // hotel shown, seconds on the clock, no landscape, nobody hidden,
    // operational staff only (the roles' first value).
    WochenplanEinstellungen() = default;

    // Upper bound of a row's height; none: rows grow with their content.
    std::optional<double> zeilenHoeheMax() const { return m_zeilenHoeheMax; }
    // Width of a day column in the week view; none: by the screen's width.
    std::optional<double> spaltenBreite() const { return m_spaltenBreite; }
    // Preferred cell form; none: chosen from the column width.
    std::optional<Zellenform> zellenform() const { return m_zellenform; }
    bool zeigeOrt() const { return m_zeigeOrt; }
    bool zeigeTaetigkeit() const { return m_zeigeTaetigkeit; }
    bool zeigeKunde() const { return m_zeigeKunde; }
    bool zeigeZeit() const { return m_zeigeZeit; }
    bool zeigeHotel() const { return m_zeigeHotel; }
    // Phones hold this page in landscape.
    bool querformat() const { return m_querformat; }
    // Ids of the employees whose rows are hidden.
    const QSet<QString>& ausgeblendet() const { return m_ausgeblendet; }
    // Locked and expired accounts are listed too.
    bool inaktiveZeigen() const { return m_inaktiveZeigen; }
    MitarbeiterRollen rollen() const { return m_rollen; }
    bool uhrSekunden() const { return m_uhrSekunden; }

    // The number of the four shift fields place, activity, customer and
    // times that are shown, at least 1 (the hotel has a line of its own).
    int felderAnzahl() const;

    // A copy with any of the named fields replaced; the three optional
    // fields are changed only by the mit… operations below.
    struct Aenderung {
        std::optional<bool> zeigeOrt;
        std::optional<bool> zeigeTaetigkeit;
        std::optional<bool> zeigeKunde;
        std::optional<bool> zeigeZeit;
        std::optional<bool> zeigeHotel;
        std::optional<bool> querformat;
        std::optional<QSet<QString>> ausgeblendet;
        std::optional<bool> inaktiveZeigen;
        std::optional<MitarbeiterRollen> rollen;
        std::optional<bool> uhrSekunden;
    };
    WochenplanEinstellungen copyWith(const Aenderung& aenderung) const;
    // None sets the field back to automatic.
    WochenplanEinstellungen mitSpaltenBreite(std::optional<double> breite) const;
    WochenplanEinstellungen mitZeilenHoehe(std::optional<double> hoehe) const;
    WochenplanEinstellungen mitZellenform(std::optional<Zellenform> form) const;
    // Sizes and cell form automatic, every shown field and the seconds on;
    // landscape, hidden employees, inactive accounts and roles kept.
    WochenplanEinstellungen aufStandard() const;

    // All thirteen fields; the hidden ids as a set.
    bool operator==(const WochenplanEinstellungen&) const = default;

private:
    template <typename T>
    using Erzeuger = std::function<std::optional<T>()>;
    // The one copy operation: an optional field is replaced only when a
    // producer is given, so "unchanged" and "back to none" stay apart.
    WochenplanEinstellungen _mit(const Aenderung& aenderung, Erzeuger<double> zeilenHoeheMax,
                                 Erzeuger<double> spaltenBreite, Erzeuger<Zellenform> zellenform) const;

    std::optional<double> m_zeilenHoeheMax;
    std::optional<double> m_spaltenBreite;
    std::optional<Zellenform> m_zellenform;
    bool m_zeigeOrt = true;
    bool m_zeigeTaetigkeit = true;
    bool m_zeigeKunde = true;
    bool m_zeigeZeit = true;
    bool m_zeigeHotel = true;
    bool m_querformat = false;
    QSet<QString> m_ausgeblendet;
    bool m_inaktiveZeigen = false;
    MitarbeiterRollen m_rollen{};
    bool m_uhrSekunden = true;
};

// Order-independent over the hidden ids.
size_t qHash(const WochenplanEinstellungen& einstellungen, size_t seed = 0);

// The view settings in the device's preferences, under keys that carry the
// tenant and the account of the signed-in user ("admin_ov_height.t1.u1"),
// so two accounts on one device keep separate views; the plain base keys
// while nobody is signed in. The device store answers at once, so these
// operations are plain calls; a failing write ends the operation with its
// failure, and what was written before it stays.
namespace WochenplanEinstellungenSpeicher {

inline const QString kHoehe = QStringLiteral("admin_ov_height");
inline const QString kSpaltenBreite = QStringLiteral("admin_ov_day_col_width");
inline const QString kZellenform = QStringLiteral("admin_ov_zellenform");
// The older yes/no form of the cell form: read, never written again.
inline const QString kKompakt = QStringLiteral("admin_ov_compact");
inline const QString kOrt = QStringLiteral("admin_ov_loc");
inline const QString kTaetigkeit = QStringLiteral("admin_ov_ac");
inline const QString kKunde = QStringLiteral("admin_ov_cl");
inline const QString kZeit = QStringLiteral("admin_ov_time");
inline const QString kHotel = QStringLiteral("admin_ov_hot");
inline const QString kQuerformat = QStringLiteral("forceLandscapeAdminOverview");
inline const QString kAusgeblendet = QStringLiteral("admin_ov_hidden");
inline const QString kInaktive = QStringLiteral("admin_ov_inaktive");
inline const QString kRollen = QStringLiteral("admin_ov_rollen");
inline const QString kUhrSekunden = QStringLiteral("admin_ov_uhr_sekunden");
// An earlier group choice; this key and every "admin_ov_gruppe.…" go.
inline const QString kAlteGruppe = QStringLiteral("admin_ov_gruppe");

// Removes the retired group keys, moves the plain keys of an older version
// under the signed-in user's keys (a scoped key already there wins; the old
// defaults of height 140, width 170 and not compact are dropped), then reads.
WochenplanEinstellungen laden(prefs::Preferences& store, const compat::Ruduvuza& konto);
// Builds the value from the scoped keys; a value of the wrong kind counts as
// not stored.
WochenplanEinstellungen lesen(const prefs::Preferences& store, const compat::Ruduvuza& konto);
// Writes, in field order, only the fields in which `neu` differs from `alt`.
void speichern(prefs::Preferences& store, const compat::Ruduvuza& konto, const WochenplanEinstellungen& alt,
               const WochenplanEinstellungen& neu);
// Writes one value under the scoped key of a base key.
void setzen(prefs::Preferences& store, const compat::Ruduvuza& konto, const QString& basis, const QVariant& wert);
// Writes one value by its kind: null removes the key, yes/no as yes/no, any
// number as a real number, a text as a text, a list as a list of texts (other
// elements by their text form), anything else by its text form.
void _schreiben(prefs::Preferences& store, const QString& schluessel, const QVariant& wert);
// The base key scoped to the signed-in user.
QString schluessel(const compat::Ruduvuza& konto, const QString& basis);

} // namespace WochenplanEinstellungenSpeicher

} // namespace veyl::legacy::weekly_plan
