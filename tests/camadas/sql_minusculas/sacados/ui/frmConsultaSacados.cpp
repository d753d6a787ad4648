// Words that are no statement: let the list select the clicked item, then
// update the view from its model; insert into the list what the user typed.
void frmConsultaSacados::clique() { lista->update(); }
const QString kAjuda = QStringLiteral("Selecione o sacado da lista e clique em Alterar.");
const QChar kAspas = u'"'; // a quote, then words: select all from here
