#pragma once

#include <QSslConfiguration>
#include <QString>

// A self-signed certificate for 127.0.0.1, made with openssl for the local web servers of the
// tests.
class TestCertificate
{
public:
    // A configuration with the certificate and its key in `tls`; false with the reason in `error`
    // when it could not be made.
    static bool make(QSslConfiguration& tls, QString& error);
};
