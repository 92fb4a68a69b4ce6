#pragma once

class QCoreApplication;

// Installs the interface's catalogue and Qt's own for the language of the
// text compiled in, both owned by p_App. A build for an English text carries
// none and shows the source texts. Returns whether the catalogues were
// installed.
bool installInterfaceTranslation(QCoreApplication &p_App);
