// A run opens its transaction through the database layer, never by its own
// transaction() or "BEGIN"; the words of its messages are no statement.
void gera()
{
    dados::Transacao transacao(dados::base());
    dados::Transacao leitura(dados::base(), dados::Transacao::Inicio::Leitura);
    avisa(QStringLiteral("Transação iniciada: begins, beginning"));
    transacao.commit();
}
