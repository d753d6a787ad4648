#pragma once
// The users' database (bdprincipal.mdb: the users and the activity log) that
// refuses the program's writes while it runs, the two ways a clerk meets it:
//  - EmUso: another workstation, a process of its own (EstacaoEmProcesso.h),
//    holds its write (its login row) past the whole wait, the waits counted,
//    not slept (EsperaDeBloqueio.h);
//  - SoLeitura: the file and the journal SQLite keeps beside it (left by a
//    login row written first) made read only, as an administrator does to a
//    clerk's folder, and this thread without root's override of file modes
//    (SemPoderDeRoot.h).
// Made once the bases are open (AmbienteNucleo::abreBases), so that the
// program's own layer over the files stays; for EmUso the program's connection
// of the file is opened again, its waits counted. The file is as it was once
// it goes.
//
//     BancoDeUsuariosRecusado recusado(modo, amb.arquivo(QStringLiteral("bdprincipal.mdb")));
//     QVERIFY(recusado.pronto());
//     if (!recusado.gravacaoRecusada())
//         QSKIP("...");
//     ... the save ...
//     QVERIFY(recusado.libera());
//
// Needs SQLite (PkgConfig::SQLITE3).
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/OutraEstacao.h"
#include "support/SemPoderDeRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest/QtTest>

#include <chrono>
#include <optional>
#include <utility>

namespace praxo::teste {

enum class RecusaDoRegistro { EmUso, SoLeitura };

// Why the users' database refused, as the program's messages say it (the
// clause after "o banco de usuários (bdprincipal.mdb)", without its period).
inline QString MotivoDoRegistro(RecusaDoRegistro r)
{
    return r == RecusaDoRegistro::EmUso
               ? QStringLiteral("o banco de usuários (bdprincipal.mdb) está em uso por outra estação e não foi "
                                "liberado a tempo")
               : QStringLiteral("o banco de usuários (bdprincipal.mdb) não pode ser gravado, porque o arquivo ou a "
                                "sua pasta só permitem leitura");
}

// The rows of a data-driven test over a table of cases (TabelaDeCasos.h),
// each case once for each refusal: "<case> / em uso" and "<case> / só
// leitura", the case's index in the column "i", the refusal in "recusa".
template <typename Casos>
void LinhasDosCasosComRecusas(const Casos &casos)
{
    QTest::addColumn<int>("i");
    QTest::addColumn<RecusaDoRegistro>("recusa");
    for (int i = 0; i < int(casos.size()); ++i)
        for (const auto &[recusa, nome] :
             {std::pair{RecusaDoRegistro::EmUso, "em uso"}, std::pair{RecusaDoRegistro::SoLeitura, "só leitura"}})
            QTest::addRow("%s / %s", casos[i].nome, nome) << i << recusa;
}

class BancoDeUsuariosRecusado {
public:
    BancoDeUsuariosRecusado(RecusaDoRegistro como, const QString &principal) : m_como(como), m_principal(principal)
    {
        if (como == RecusaDoRegistro::EmUso) {
            m_espera.emplace(std::chrono::hours(1));
            dados::abre(dados::kPrincipal, principal);
            m_outra.emplace(principal, kLoginDaOutra);
            return;
        }
        dados::GravaAtividade(QStringLiteral("00"), QString());
        m_modo = QFileInfo(principal).permissions();
        for (const QString &arquivo : {principal, diario()})
            m_mudou = QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadUser) && m_mudou;
        m_semRoot.emplace();
    }
    ~BancoDeUsuariosRecusado()
    {
        m_outra.reset();
        m_espera.reset();
        m_semRoot.reset();
        if (m_como == RecusaDoRegistro::SoLeitura)
            for (const QString &arquivo : {m_principal, diario()})
                QFile::setPermissions(arquivo, m_modo);
    }
    BancoDeUsuariosRecusado(const BancoDeUsuariosRecusado &) = delete;
    BancoDeUsuariosRecusado &operator=(const BancoDeUsuariosRecusado &) = delete;

    // EmUso: the other workstation holds its write; SoLeitura: the file and
    // its journal were made read only.
    bool pronto() const { return m_outra ? m_outra->escrevendo() : m_mudou && QFileInfo::exists(diario()); }
    // Whether this thread is now refused the writing of the file (EmUso: always;
    // SoLeitura: else root could not leave its override, and the test is skipped).
    bool gravacaoRecusada() const { return m_como == RecusaDoRegistro::EmUso || GravacaoRecusada(diario()); }
    // EmUso: lets the other workstation commit; true when it did, its login row
    // then in the log, after the program had waited the whole wait once (one
    // wait or more, less than two). SoLeitura: true.
    bool libera()
    {
        if (!m_outra)
            return true;
        const std::chrono::microseconds esperado = m_espera->esperado();
        const auto umaEspera = std::chrono::milliseconds(dados::kEsperaBloqueioMs);
        return m_outra->confirma() && esperado >= umaEspera && esperado < 2 * umaEspera;
    }

private:
    QString diario() const { return m_principal + QStringLiteral("-journal"); }

    RecusaDoRegistro m_como;
    QString m_principal;
    std::optional<EsperaDeBloqueio> m_espera;
    std::optional<EstacaoEmProcesso> m_outra;
    QFileDevice::Permissions m_modo;
    bool m_mudou = true;
    std::optional<SemPoderDeRoot> m_semRoot;
};

} // namespace praxo::teste

Q_DECLARE_METATYPE(praxo::teste::RecusaDoRegistro)
