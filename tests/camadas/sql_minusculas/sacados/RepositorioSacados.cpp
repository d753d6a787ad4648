// A repository may run statements in small letters on declared tables.
const QString kNomes = dados::Sql(u"select {ssacaNome} from {tabSacado} where {lcedeSeqCedente} = ?", ColunasSacado());
