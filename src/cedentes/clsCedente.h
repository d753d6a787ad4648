#pragma once
// One cedente record of the bank's cedente file, with the file's header and
// trailer values, and the import of a whole file into tabCedente and
// tabParCedente.
#include <QString>

namespace praxo {

class clsCedente {
public:
    // Imports one cedente file: a check pass over the whole file, the date
    // rule, the centralizer question, then the write pass in one transaction.
    // Every outcome is told in message boxes. Database and file errors other
    // than a missing file are thrown (Erro) to the caller's handler; nothing
    // is kept of a write pass that fails.
    void Importa(const QString &strArqCedente);

    // Code of the database's centralizer, or "" when there is none.
    QString BuscaCentralizador();
    // Whether a cedente code exists. An empty or blank code is first replaced,
    // for the caller too, by the current group's code.
    bool BuscaCedente(QString &strCodigo);
    // Writes the current group into tabCedente and tabParCedente. Runs inside
    // the caller's transaction; errors are thrown.
    bool Grava();

    // Record checks: "" when the line is valid, else the message of the first
    // rule that fails. A line of 240 characters loads its fields first.
    QString ValidaHeader(const QString &regHeaderArq);
    QString ValidaHLote(const QString &regHeaderLote);
    QString ValidaSegW(const QString &regSegW);
    QString ValidaTLote(const QString &regTraillerLote);
    QString ValidaTrailler(const QString &regTrailler);

    // Fields of the group read last (batch header, segment W, batch trailer).
    const QString &Registro() const { return m_Registro; }
    const QString &TipoInscricao() const { return m_TipoInscricao; }
    const QString &NumInscricao() const { return m_NumInscricao; }
    const QString &codigo() const { return m_codigo; }
    const QString &Agencia() const { return m_Agencia; }
    const QString &Nome() const { return m_Nome; }
    const QString &NomeFantasia() const { return m_NomeFantasia; }
    const QString &DataGravacao() const { return m_DataGravacao; }
    const QString &Email() const { return m_Email; }
    const QString &Telefone() const { return m_Telefone; }
    const QString &Centralizador() const { return m_Centralizador; }
    const QString &Endereco() const { return m_Endereco; }
    const QString &Bairro() const { return m_Bairro; }
    const QString &Cidade() const { return m_Cidade; }
    const QString &UF() const { return m_UF; }
    const QString &CEP() const { return m_CEP; }
    const QString &Ambiente() const { return m_Ambiente; }
    const QString &Remessa() const { return m_Remessa; }
    const QString &Retorno() const { return m_Retorno; }
    const QString &Moeda() const { return m_Moeda; }

    // Fields of the file header.
    const QString &HRegistro() const { return m_HRegistro; }
    const QString &HTipoInscricao() const { return m_HTipoInscricao; }
    const QString &HNumInscricao() const { return m_HNumInscricao; }
    const QString &HCodigo() const { return m_HCodigo; }
    const QString &HAgencia() const { return m_HAgencia; }
    const QString &HNome() const { return m_HNome; }
    const QString &HDataGravacao() const { return m_HDataGravacao; }

    // Counts of the file trailer.
    const QString &TQtdRegistros() const { return m_TQtdRegistros; }
    const QString &TQtdLotes() const { return m_TQtdLotes; }

    // Date (DDMMYYYY) of the last file imported completely, read from the
    // user's settings at each call; "01011900" when none was ever imported.
    QString DtUltimoArquivo() const;

private:
    void setDtUltimoArquivo(const QString &data);

    void CarregaHeader(const QString &registro);
    void CarregaHLote(const QString &registro);
    void CarregaSegW(const QString &registro);
    void CarregaTLote(const QString &registro);
    void CarregaTrailler(const QString &registro);

    bool ValidaUF(const QString &uf);
    bool ValidaCEPUF(const QString &uf, const QString &cep);
    bool ValidaPV(const QString &pv);
    bool ValidaNumerico(const QString &texto);

    QString m_Registro, m_TipoInscricao, m_NumInscricao, m_codigo, m_Agencia, m_Nome, m_NomeFantasia,
        m_DataGravacao, m_Email, m_Telefone, m_Centralizador, m_Endereco, m_Bairro, m_Cidade, m_UF, m_CEP,
        m_Ambiente, m_Remessa, m_Retorno, m_Moeda;
    QString m_HRegistro, m_HTipoInscricao, m_HNumInscricao, m_HCodigo, m_HAgencia, m_HNome, m_HDataGravacao;
    QString m_TQtdRegistros, m_TQtdLotes;
};

} // namespace praxo
