/*
 * Splits and decodes query text into ordered name-value pairs, looks values up in them, and builds
 * the JSON replies the routes return. The functions share no state.
 */
#include "reply.h"

#include "core/json.h"

namespace sample {

std::string paramValue(const Params &params, const std::string &key)
{
    // A parameter sent with an empty value gives the same result as an absent one.
    for (const auto &[name, value] : params)
        if (name == key)
            return value;
    return {};
}

std::string urlDecode(const std::string &text, bool plusAsSpace)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An incomplete or non-hex escape, such as "%4" at the end or "%zz", is copied unchanged.
        // "%2F" gives 2 * 16 + 15 = 47, a "/".
        if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusAsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

Params parseQuery(const std::string &text)
{
    Params params;
    std::size_t start = 0;
    // The last part sets start to size + 1, which ends the loop; empty parts, as in "a=1&&b=2",
    // are skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            // Splitting comes before decoding, so "%26" and "%3D" stay data. Only the first "="
            // separates: "a=b=c" gives a the value "b=c".
            const std::size_t eq = part.find('=');
            if (eq == std::string::npos)
                params.emplace_back(urlDecode(part, true), std::string());
            else
                params.emplace_back(urlDecode(part.substr(0, eq), true), urlDecode(part.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return params;
}

Reply errorReply(int status, const std::string &message)
{
    // The message may quote request text, which is any bytes: invalid UTF-8 becomes
    // U+FFFD so that the body stays JSON.
    const QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    JsonWriter w;
    w.beginObject().key("success").value(false).key("error").value(text).endObject();
    Reply reply;
    reply.status = status;
    reply.body = w.take().toStdString();
    return reply;
}

Reply jsonReply(std::string body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

} // namespace sample
