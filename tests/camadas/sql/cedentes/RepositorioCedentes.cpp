// A repository that names another family's table by hand.
bool temSacados(SeqCedente seq)
{
    return dados::existe(base(), QStringLiteral("SELECT 1 FROM tabSacado WHERE lcedeSeqCedente = ?"),
                         {dados::grava(seq)});
}
