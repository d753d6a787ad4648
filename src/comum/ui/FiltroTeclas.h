#pragma once
// Key filters of the input fields.
//
// A key is the single-byte (Windows-1252) code of the typed character; 0
// cancels it, 13 is Enter and 8 BackSpace. The plain functions below decide
// per key; InstalaFiltro() hooks a decision into a field so that every typed
// character goes through it.
//
// The shared filters warn with "Caracter inválido." when they refuse a key;
// within one key, the mark of a warning shown (NovaTecla, CaracterAvisado)
// keeps a second filter from warning again. A warning is a notice written
// under the box (AvisaUmaVez): it takes neither the keyboard nor the focus, so
// the keys typed after a refused one reach the box as they were typed. The
// event loop is never run inside a key handler.
//
// Typical use in a window:
//     UsaFiltraCodigo(ui->txtCodCedente);          // codes
//     UsaFiltraTexto(ui->txtNome);                 // texts
//     UsaFiltraTecla(ui->txtValor, "IN9", true, 13, 2);
//     UsaCaracterValido(ui->txtEndereco);          // free text, "Caracter inválido !"
//     UsaSoNumero(ui->txtNumero);                  // "Este campo aceita apenas NÚMEROS !"
//     InstalaFiltro(campo, [](QWidget *c, int k) { ...; return k; }); // a rule of its own
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace praxo::inline comum::inline ui {

inline const QString kAvisoCaracterInvalido = QStringLiteral("Caracter inválido.");
inline const QString kAvisoCaracterInvalidoJanela = QStringLiteral("Caracter inválido !");
inline const QString kAvisoSoNumeros = QStringLiteral("Este campo aceita apenas NÚMEROS !");

// ---- character tests ----------------------------------------------------------
// May this key enter a free-text field: all but the quotes, Á É Í Ó Ú and every
// code above 220 (control keys pass).
bool CaracterValido(int tecla);
// May this key enter a numeric field: 0, BackSpace, Enter, comma and digits.
bool SoNumero(int tecla);
// May this key enter an amount: as SoNumero, and the point between thousands
// ("1.234,56", the form every amount is shown in).
bool SoValor(int tecla);

// ---- shared filters --------------------------------------------------------------
// Codes: BackSpace, blank, "-", digits, letters and "_". Enter (or 0) moves the
// focus to the next field after `campo` (the focused widget when null) and
// cancels the key; any other key is cancelled with the warning.
void FiltraCodigo(int &tecla, QWidget *campo = nullptr);
// Texts: as FiltraCodigo plus "," and "."; a 0 key is warned about as well.
void FiltraTexto(int &tecla, QWidget *campo = nullptr);
// Phase 1: the warning of this key counts as shown when `flag`. Phase 2: a cancelled key (0) is warned about
// once per burst.
void AvisaCaracterInvalido(int tecla, bool flag, int fase);
// Mask-driven filter ("X" digits, "MM" capitals/digits/blank, "IN9" amounts with
// `inteiros` digits before the comma and `decimais` after it). Returns the key to
// use: the key in capitals, 0 when refused. Enter returns 13 (and moves the focus
// when tabNoEnter). The amount rules read the field's current text; an amount of
// more than three whole digits also takes the point between thousands, which
// counts as no digit.
// `controle` must be a widget with a "text" property; null throws an Erro.
int FiltraTecla(QWidget *controle, int tecla, const QString &mascara, bool tabNoEnter, int inteiros, int decimais);

// Shows `aviso` in the notice under the box of the key being filtered (the
// focused widget outside a filter) unless the warning of this key was shown
// already; marks it shown. For windows' own rules. The notice is a tool tip
// window that cannot take the keyboard (shown without activation, refusing the
// focus: tst_filtroteclas checks what keeps it so): the box keeps the keyboard
// and the focus, and the keys typed next go on into it. It goes when the focus
// leaves that box, or after a few seconds.
void AvisaUmaVez(const QString &aviso = kAvisoCaracterInvalido);
// Hides the notice of a refused key, if one shows.
void EscondeAvisoDeTecla();
// A new key: no warning of it shown yet. A window's own filter calls it first.
void NovaTecla();
// Whether the warning of the current key was shown.
bool CaracterAvisado();
// Moves the focus from `campo` (the focused widget when null) to the next field,
// as a Tab keystroke would.
void EnviaTab(QWidget *campo = nullptr);

// ---- Qt key text <-> key code ------------------------------------------------------
// The key code of a key press as the filters see it: 13 Enter/Return, 8 BackSpace,
// the Windows-1252 code of a typed character (255 for a character without one, so
// that it is refused like any code above 220); -1 for a key that is not a typed
// character (Tab, Esc, arrows, Delete, function keys, Ctrl/Alt shortcuts), which
// the filters leave alone.
int CodigoTecla(const QKeyEvent *evento);

// ---- hooking a filter into a field -----------------------------------------------------
// The decision of a key handler: the key to use, 0 to cancel it.
using FiltroTecla = std::function<int(QWidget *campo, int tecla)>;
// Installs `filtro` on `campo` (replacing an earlier one). A key the filter keeps
// goes on to the field; a cancelled one is swallowed; a changed one (a small letter
// made capital) is typed into the field in its place.
void InstalaFiltro(QWidget *campo, FiltroTecla filtro);

void UsaFiltraCodigo(QWidget *campo);
void UsaFiltraTexto(QWidget *campo);
void UsaFiltraTecla(QWidget *campo, const QString &mascara, bool tabNoEnter = true, int inteiros = 0, int decimais = 0);
// Free text: Enter moves on; a key refused by CaracterValido is cancelled and
// `aviso` shown once per burst (an empty aviso cancels silently).
void UsaCaracterValido(QWidget *campo, const QString &aviso = kAvisoCaracterInvalidoJanela);
// The same with "Caracter inválido !", and Enter running `enter` (the next field
// of its own, say) instead of moving on.
void UsaCaracterValido(QWidget *campo, std::function<void(QWidget *)> enter);
// Numbers: Enter moves on; a key refused by SoNumero is cancelled and `aviso`
// shown once per burst (an empty aviso cancels silently).
void UsaSoNumero(QWidget *campo, const QString &aviso = kAvisoSoNumeros);
// Enter moves to the next field; every other key goes through unchanged.
void UsaEnterComoTab(QWidget *campo);
// A window's numeric field: a key refused by CaracterValido gets "Caracter inválido !",
// then one refused by SoNumero `avisoNumeros`; Enter runs `enter` (moves to the
// next field when empty).
void UsaNumeroJanela(QWidget *campo, std::function<void(QWidget *)> enter = {},
                     const QString &avisoNumeros = kAvisoSoNumeros);
// An amount box of a window: as UsaNumeroJanela, and the point between thousands.
void UsaValorJanela(QWidget *campo, std::function<void(QWidget *)> enter = {});
// An amount box: as UsaSoNumero, and the point between thousands.
void UsaSoValor(QWidget *campo, const QString &aviso = kAvisoSoNumeros);

// The four boxes of a choice by period and by number (remittance release, deletion
// of remittances and returns): the number boxes take digits ("X"), and a box whose
// date (8 digits) or number (6) is complete hands the focus on to the next box,
// the last one to `depois`.
void EncadeiaPeriodoENumeros(QLineEdit *dataInicial, QLineEdit *dataFinal, QLineEdit *numeroInicial,
                             QLineEdit *numeroFinal, QWidget *depois);

// ---- Esc, Enter on a button, Alt+letter, a click into a masked box, a close under a dialog ---------
// Esc closes `janela` (a lookup, a dialog, a list to look at), as it closes a
// dialog box: once no box of the window took the key for itself (an open list
// closes its popup first, an edited cell drops the edit). Registers and runs,
// where Esc would throw away what was typed, do not call it.
void FechaComEsc(QWidget *janela);

// Enter (or the keypad's Enter) on a focused button presses it, in every window of
// the program, as the clerk's keyboard habit wants: the fields move on with Enter,
// and the Enter that reaches a button presses it once. A click into an empty masked
// box (date, CPF, CNPJ, CEP) puts the typing at its first position, so that the
// digits typed next are not cut at the box's end.
//
// Alt+letter belongs to the window it is typed in: the child window of the main
// window that holds the focus, or the dialog (any window of its own) it is typed in,
// whatever window is its parent. It presses that window's own button whose caption
// has the letter, or gives the focus to the box of such a label; the letter is
// matched without its accent ("&Único" is Alt+U). A child window without that letter
// leaves the key to the main menu; a dialog without it does nothing. A dialog is its
// own scope: a key typed in it never presses a control of the window beneath.
//
// A window never frees a dialog that runs over it: while a modal window among its
// descendants is shown, a close of a child window, of its frame in the MDI area or of
// the main window is refused (the dialog lives on its caller's stack, and a window
// deleted on close would delete it there). Installed once, at start-up.
void InstalaHabitosDoEscriturario();

} // namespace praxo::inline comum::inline ui
