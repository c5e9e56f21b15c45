#pragma once

#include <QString>

// The one spelling of every file and folder the program owns. Linux names are
// case-sensitive, so nothing else in the program spells these.
namespace NomesArquivos {
inline const QString PastaDados = QStringLiteral("DADOS");
inline const QString Catalogo = QStringLiteral("ZELM.FDB");
inline const QString Modelo = QStringLiteral("ZELM2016PD.FDB");
inline const QString Configuracao = QStringLiteral("Zelm2016.ini");
inline const QString EscolhasRelatorio = QStringLiteral("Zelm.ini");
inline const QString Recibo = QStringLiteral("Recibo.ini");
inline const QString Declaracao = QStringLiteral("Declar.txt");
inline const QString ListaVerificacao = QStringLiteral("Verifica.xml");
inline const QString PastaCopiaSeguranca = QStringLiteral("CopSeg");
inline const QString PastaTemporaria = QStringLiteral("TEMP");
// The rejected lines of an income-statement import: the two files written
// during the import, then kept under the declarant's root with these
// extensions.
inline const QString PastaErrosImportacao = QStringLiteral("ErroImp");
inline const QString MensagensErroImportacao = QStringLiteral("Erros.txt");
inline const QString LinhasErroImportacao = QStringLiteral("LinhaErro.txt");
inline const QString ExtensaoMensagensErro = QStringLiteral(".dsc");
inline const QString ExtensaoLinhasErro = QStringLiteral(".txt");
inline const QString DiarioTroca = QStringLiteral("TROCA.JNL");
inline const QString PastaAnteriores = QStringLiteral(".anteriores");
inline const QString CopiaAutomatica = QStringLiteral("copsegauto.cmp");
inline const QString CopiaPadrao = QStringLiteral("CopSeg.cmp");
inline const QString ConfiguracaoFirebird = QStringLiteral("Firebird.conf");
inline const QString Manual = QStringLiteral("Zelm2016.pdf");
inline const QString Animacao = QStringLiteral("Animation.avi");
// The pictures of the wizard for declarations of previous years.
inline const QString FiguraCorrida = QStringLiteral("RACING.WMF");
inline const QString FiguraDisquete = QStringLiteral("disquete.jpg");
inline const QString FiguraImportacao = QStringLiteral("ICONN073.WMF");
inline const QString PrefixoDeclaracao = QStringLiteral("ZELM2016");
inline const QString ExtensaoBanco = QStringLiteral(".FDB");
// Where delivery files are written for the taxpayer: the root folder, then
// the system's folder of this year, under the user's home folder.
// The list of recorded delivery files last shown (nothing reads it back).
inline const QString ListaGravadas = QStringLiteral("Geradas.xml");
inline const QString PastaDeclaracoesGravadas = QStringLiteral("Declaracoes Gravadas QVT");
inline const QString PastaSistemaGravadas = QStringLiteral("Zelm2016");
// The authority's transmitter: its settings file, matched without regard to
// case, and its library in the folder that file names.
inline const QString ConfiguracaoTransmissor = QStringLiteral("tra-vox.ini");
inline const QString BibliotecaTransmissor = QStringLiteral("libpilvor21.so");

// Settings organisation and application that stand in for the registry key.
inline const QString RegistroOrganizacao = QStringLiteral("Dedavivev QVT");
inline const QString RegistroAplicacao = QStringLiteral("ZELM2016");
} // namespace NomesArquivos
