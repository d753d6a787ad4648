#pragma once
// A fresh program folder for one test that opens windows: the core's
// (support/AmbienteNucleo.h) and, besides, the message boxes, file dialogs and
// modal windows scripted. When
// the test ends, every window of the program still open is deleted, and the
// registries of the window layer (main window, MDI area, modal handler,
// printer, date format, key filter) are back to their start too.
#include "support/AmbienteNucleo.h"
#include "support/Dubles.h"

namespace praxo::teste {

class Ambiente : public AmbienteNucleo {
public:
    explicit Ambiente(const QDateTime &agora = QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    ~Ambiente();

    std::shared_ptr<MsgBoxRoteiro> msg = std::make_shared<MsgBoxRoteiro>();
    std::shared_ptr<FileDialogRoteiro> arquivos = std::make_shared<FileDialogRoteiro>();
    std::shared_ptr<ModalRoteiro> modais = std::make_shared<ModalRoteiro>();
};

} // namespace praxo::teste
