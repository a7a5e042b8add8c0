#pragma once

#include "legacy/wagon_list_pro/pro_eingabe.h"

#include <QCoroTask>
#include <QDate>

#include <functional>
#include <optional>

namespace veyl {
struct VeylSnackBarMessage;
}

namespace veyl::legacy::wagon_list_pro {

// The state of the full editor that a save reads and changes; all owned by
// the page, which outlives every step that `angezeigt` lets through.
struct SpeichernZustand {
    ProEingabe* eingabe = nullptr;
    QList<VeylMap>* wagen = nullptr;
    std::optional<int>* editingIndex = nullptr;
    // The eleven digits a scan confirmed as a wanted duplicate.
    std::optional<QString>* doppeltBestaetigt = nullptr;
};

// What a save needs of the page: its questions, messages and the steps
// that follow a saved wagon.
struct SpeichernSeite {
    std::function<bool()> angezeigt;
    // A single blocking finding as a short message.
    std::function<void(const Eingabefehler&)> fehlendesFeld;
    // The findings dialog; yes only when the inspector saves anyway.
    std::function<QCoro::Task<bool>(QList<Eingabefehler>)> eingabefehler;
    // A yes/no question (title, text, label of the yes button, yes in red).
    std::function<QCoro::Task<bool>(QString, QString, QString, bool)> frage;
    std::function<void(const VeylSnackBarMessage&)> meldung;
    std::function<void()> neuBauen;
    // The skipped-wagon watcher: length (none for 0), eleven digits, type.
    std::function<void(std::optional<double>, QString, QString)> wagenAngehaengt;
    // The master-data write-back, not awaited.
    std::function<void(VeylMap)> zurueckschreiben;
    std::function<void()> eingabeZuruecksetzen;
    std::function<void()> entwurfSpeichern;
    std::function<void()> listePruefen;
    // The warnings about the saved wagon, not awaited.
    std::function<void(VeylMap, QStringList)> warnungenZeigen;
    std::function<QDate()> heute;
};

// The save button of the cockpit: checks the input, asks about a duplicate
// and an overload, computes the braked weight, appends the wagon (or
// replaces the one being edited) and runs the steps after it. Yes when the
// wagon went into the list.
[[nodiscard]] QCoro::Task<bool> speichereWagen(SpeichernZustand zustand, SpeichernSeite seite);

} // namespace veyl::legacy::wagon_list_pro
