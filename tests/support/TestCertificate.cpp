#include "TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>

bool TestCertificate::make(QSslConfiguration& tls, QString& error)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        error = QStringLiteral("openssl is needed to make the test certificate");
        return false;
    }
    // The folder and its files are removed when make returns, after both have been loaded.
    QTemporaryDir dir;
    QProcess make;
    make.start(openssl,
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out",
            dir.filePath("cert.pem") });
    // Waits up to 60 seconds; a timeout or a non-zero exit gives openssl's standard error as the
    // reason.
    if (!make.waitForFinished(60000) || make.exitCode() != 0) {
        error = QStringLiteral("openssl could not make a certificate: ")
            + QString::fromLocal8Bit(make.readAllStandardError());
        return false;
    }
    QFile certFile(dir.filePath("cert.pem"));
    QFile keyFile(dir.filePath("key.pem"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the certificate made could not be read");
        return false;
    }
    tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    return true;
}
