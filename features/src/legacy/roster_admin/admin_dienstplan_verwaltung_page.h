#pragma once

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/roster_admin/verwaltung_anzeige.h"

#include "async/veyl_stream.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QPushButton;

namespace veyl {
class VeylAppBar;
class VeylSearchField;
class VeylBottomSheet;
} // namespace veyl

namespace veyl::legacy::roster_admin {

class HubNutzerKarte;

// The status of one employee on the selected day in the hub's list; follows
// the day document live and moves to a new day when the key changes.
class TagesStatusText : public QWidget {
    Q_OBJECT
public:
    TagesStatusText(DienstplanVerwaltungDaten daten, QString uid, QString tagSchluessel,
                    const QMap<QString, QString>* bahnhoefe, QWidget* parent = nullptr);

    // New inputs; subscribes anew only when the user or the day key differ.
    void setEingaben(const QString& uid, const QString& tagSchluessel);
    // Redraws with the current operating-point names.
    void aktualisieren();

    QString text() const;
    bool laedt() const { return m_laedt; }
    std::optional<QString> fehler() const { return m_fehler; }
    QColor textFarbe() const;
    int abonnements() const { return m_abonnements; }

private:
    void subscribe();

    DienstplanVerwaltungDaten m_daten;
    QString m_uid;
    QString m_schluessel;
    const QMap<QString, QString>* m_bahnhoefe;
    VeylSubscription m_subscription;
    std::optional<VeylMap> m_tag;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    QLabel* m_label;
    QWidget* m_progress;
    int m_abonnements = 0;
};

// The office's entry into roster administration: every employee of the
// tenant with role and status on a chosen day, the numbers of open requests
// and open acknowledgements, and the ways on to the requests, the
// confirmations dashboard, the weekly plan, the month editor, the dispatch
// planner, the statistics and the partner directories. Only owners,
// dispatchers, admins and accounting are admitted (by the signed-in
// account's role codes).
class AdminDienstplanVerwaltungPage : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        // The day shown at first; today when none.
        std::optional<QDate> datum;
        // Folder of the operating-point list; empty: the shipped one.
        QString bahnhofsOrdner;
    };

    explicit AdminDienstplanVerwaltungPage(DienstplanVerwaltungDaten daten = {}, QWidget* parent = nullptr);
    AdminDienstplanVerwaltungPage(DienstplanVerwaltungDaten daten, Optionen optionen, QWidget* parent = nullptr);
    ~AdminDienstplanVerwaltungPage() override;

    bool zugelassen() const { return m_zugelassen; }
    QList<HubAktion> aktionen() const { return m_aktionen; }
    // The title-bar button of an action; null when not shown.
    QWidget* aktionsKnopf(HubAktion aktion) const { return m_knoepfe.value(int(aktion)); }
    void aktionAusloesen(HubAktion aktion);
    int offeneAntraege() const { return m_offeneAntraege; }
    int offeneQuittungen() const { return m_offeneQuittungen; }
    bool laedt() const { return m_laedt; }
    QDate datum() const { return m_datum; }
    void setDatum(const QDate& datum);
    VeylSearchField* suchfeld() const { return m_suche; }
    QString suchtext() const { return m_suchtext; }
    // The text shown instead of the list ("Fehler: …", "Keine Benutzer."),
    // empty while the list or the progress shows.
    QString hinweis() const;
    // The ids of the listed users in their order.
    QStringList angezeigteIds() const;
    HubNutzerKarte* karte(const QString& uid) const;
    QScrollArea* liste() const { return m_liste; }
    const QMap<QString, QString>& bahnhoefe() const { return m_bahnhoefe; }
    QPushButton* wochenplanKnopf() const { return m_wochenplan; }
    // Opens the action sheet of a listed user; returns its content.
    QWidget* nutzerAktionen(const QString& uid);
    QWidget* partnerVerzeichnisse();

Q_SIGNALS:
    // The numbers, the list or the station names changed (tests).
    void aktualisiert();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void aufbauen();
    void abonnieren();
    void listeZeigen();
    void kopfAktualisieren();
    void datumWaehlen();
    void bahnhoefeLaden();
    static QCoro::Task<void> quittungenZaehlen(QPointer<AdminDienstplanVerwaltungPage> self,
                                               DienstplanVerwaltungDaten daten);
    void platziereWochenplan();

    DienstplanVerwaltungDaten m_daten;
    Optionen m_optionen;
    std::optional<compat::AppUser> m_konto;
    bool m_zugelassen = false;
    QList<HubAktion> m_aktionen;

    VeylSubscription m_nutzerAbo;
    VeylSubscription m_antraegeAbo;
    std::optional<QList<compat::AppUser>> m_nutzer;
    int m_offeneAntraege = 0;
    int m_offeneQuittungen = 0;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    QString m_suchtext;
    QDate m_datum;
    QMap<QString, QString> m_bahnhoefe;

    VeylAppBar* m_appBar = nullptr;
    QLabel* m_datumLabel = nullptr;
    QMap<int, QWidget*> m_knoepfe;
    VeylSearchField* m_suche = nullptr;
    QStackedWidget* m_koerper = nullptr;
    QLabel* m_hinweis = nullptr;
    QScrollArea* m_liste = nullptr;
    QVBoxLayout* m_listenSpalte = nullptr;
    QMap<QString, HubNutzerKarte*> m_karten;
    QPushButton* m_wochenplan = nullptr;
    QPointer<VeylBottomSheet> m_sheet;
};

// One employee of the hub: avatar, name, e-mail, role badge and the day's
// status; a tap opens the action sheet.
class HubNutzerKarte : public QWidget {
    Q_OBJECT
public:
    HubNutzerKarte(const DienstplanVerwaltungDaten& daten, const compat::AppUser& user, const QString& tagSchluessel,
                   const QMap<QString, QString>* bahnhoefe, QWidget* parent = nullptr);

    void setNutzer(const compat::AppUser& user);
    const compat::AppUser& nutzer() const { return m_user; }
    TagesStatusText* status() const { return m_status; }
    RollenAbzeichen abzeichen() const { return rollenAbzeichen(m_user.role()); }
    QString name() const;

Q_SIGNALS:
    void angetippt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    compat::AppUser m_user;
    QLabel* m_avatar;
    QLabel* m_name;
    QLabel* m_email;
    QLabel* m_rolle;
    TagesStatusText* m_status;
};

} // namespace veyl::legacy::roster_admin
