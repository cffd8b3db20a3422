/*
 * Builds a P-256 key and a self-signed certificate in the constructor, then exports the
 * certificate as PEM on request. Each step runs only if the earlier ones succeeded. The object
 * takes ownership of both pointers at the very end, so it holds either a complete pair or two
 * nulls.
 */
#include "tls_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace sample {

TlsCertificate::TlsCertificate()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        long serial = 0;
        RAND_bytes(reinterpret_cast<unsigned char *>(&serial), sizeof serial);
        // Version numbers count from zero, so 2 means X.509 v3, which extensions require. The mask
        // keeps the serial non-negative. Validity starts an hour ago to tolerate clock differences
        // and ends in 30 days.
        ok = X509_set_version(cert, 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert), serial & 0x7fffffff) &&
             X509_gmtime_adj(X509_getm_notBefore(cert), -3600) &&
             X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600) && X509_set_pubkey(cert, key);
    }
    if (ok) {
        X509_NAME *name = X509_get_subject_name(cert);
        ok = X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                        reinterpret_cast<const unsigned char *>("Tavelo sample catalogue"), -1, -1, 0) &&
             X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                        reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0) &&
             X509_set_issuer_name(cert, name);
    }
    if (ok) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION *san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        ok = san && X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers every field and extension set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        _cert = cert;
        _key = key;
    } else {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
}

TlsCertificate::~TlsCertificate()
{
    X509_free(_cert);
    EVP_PKEY_free(_key);
}

std::string TlsCertificate::pem() const
{
    if (!_cert)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    std::string out;
    if (bio && PEM_write_bio_X509(bio, _cert)) {
        char *data = nullptr;
        // The pointer refers to the BIO's own buffer, so the text is copied before BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        out.assign(data, std::size_t(size));
    }
    BIO_free(bio);
    return out;
}

} // namespace sample
