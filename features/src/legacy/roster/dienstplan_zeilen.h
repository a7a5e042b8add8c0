#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace veyl::legacy::roster {

// The small rows the day page and the shift cards share.

struct RowInfoOptionen {
    bool isCancelled = false;
    std::function<void()> onClear;
    std::function<void()> onTap;
    QString tapIcon = QStringLiteral("open_in_new");
};
// _buildRowInfo: icon, the label above the value, a clear button
// ("Zuordnung entfernen") and the tap icon; null for an empty value.
QWidget* buildRowInfo(const QString& icon, const QString& label, const QString& value, RowInfoOptionen optionen = {},
                      QWidget* parent = nullptr);

// A framed notice box of the day page in one tone: "warning", "danger",
// "success" or "info".
QWidget* hinweisBox(const QString& icon, const QString& text, const char* tone, QWidget* parent = nullptr);

} // namespace veyl::legacy::roster
