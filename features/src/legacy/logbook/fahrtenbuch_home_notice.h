#pragma once

class QWidget;

namespace veyl::legacy::logbook {

// The logbook's home notice (open trips); nothing while the logbook is not
// part of this build.
QWidget* fahrtenbuchHomeNotice(QWidget* parent);

} // namespace veyl::legacy::logbook
