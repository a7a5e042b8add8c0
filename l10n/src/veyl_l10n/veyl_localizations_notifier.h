#pragma once

#include <QObject>

namespace veyl {

// Tells screens that another catalogue was installed, so they set their texts
// again. One per process; see veylLocalizationsNotifier().
class VeylLocalizationsNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The installed catalogue changed language; veylTexts() answers the new one.
    void changed();
};

} // namespace veyl
