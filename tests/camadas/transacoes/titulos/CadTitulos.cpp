// A save that begins its own transaction through Qt: deferred, it reads and is
// then refused at once under another workstation's write.
void grava()
{
    QSqlDatabase db = dados::base();
    db.transaction();
}

// The same through a pointer to the connection.
void regrava(QSqlDatabase *conexao) { conexao->transaction(); }
