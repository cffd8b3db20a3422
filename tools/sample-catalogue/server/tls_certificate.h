#pragma once

#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace sample {

// A self-signed certificate for 127.0.0.1 and localhost, made for one run.
class TlsCertificate
{
public:
    TlsCertificate();  // generates; valid() tells whether it worked
    ~TlsCertificate();
    TlsCertificate(const TlsCertificate &) = delete;
    TlsCertificate &operator=(const TlsCertificate &) = delete;

    bool valid() const { return _cert && _key; }
    X509 *certificate() const { return _cert; }
    EVP_PKEY *key() const { return _key; }
    std::string pem() const;

private:
    X509 *_cert = nullptr;
    EVP_PKEY *_key = nullptr;
};

} // namespace sample
