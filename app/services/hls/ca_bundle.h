#pragma once

#include <QByteArray>

// The certificate authorities for the download client's TLS checks when the app's
// default SSL configuration names any (tests trust their server's certificate so):
// libcurl's own bundle followed by those, in PEM. Empty when it names none: libcurl
// then checks against its own bundle alone. Built again only when the list changes.
QByteArray appCaBundle();
