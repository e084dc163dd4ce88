/*
 * Codes and decodes BASE64 for the tests. Encoding turns each three bytes into four digits, and
 * Base64Lines first cuts its input into line-sized pieces; decoding splits at CR LF and has
 * DecodeLine append each line's bytes to one string. Bad input is reported as a test failure,
 * after which decoding goes on with the next line.
 */
#include "support/base64.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

void DecodeLine(const std::string& line, std::string& plain) {
    unsigned acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '=') {
            if (line.find_first_not_of('=', i) != std::string::npos)
                ADD_FAILURE() << "data after the padding in the coded line \"" << line << "\"";
            return;
        }
        const int d = Digit(c);
        if (d < 0) {
            ADD_FAILURE() << "byte " << static_cast<int>(static_cast<unsigned char>(c))
                          << " outside the alphabet in the coded line \"" << line << "\"";
            return;
        }
        // Old bits stay in acc and the mask below drops them. For "TWE=" the digits 19 and 22 make
        // 1238, and 1238 >> 4 is 77, 'M'; digit 4 makes 79236, whose shift by 2 masks to 97, 'a'.
        acc = (acc << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            plain += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
}

}  // namespace

std::string Base64Encode(const std::string& plain) {
    std::string out;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        unsigned v = static_cast<unsigned>(static_cast<unsigned char>(plain[i])) << 16;
        if (i + 1 < plain.size())
            v |= static_cast<unsigned>(static_cast<unsigned char>(plain[i + 1])) << 8;
        if (i + 2 < plain.size()) v |= static_cast<unsigned char>(plain[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < plain.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < plain.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::string Base64Lines(const std::string& plain) {
    std::string out;
    // 54 is a multiple of 3, so only the last line can carry padding; a full line has 72 digits.
    // Empty input gives no line.
    for (std::size_t i = 0; i < plain.size(); i += 54)
        out += Base64Encode(plain.substr(i, 54)) + "\r\n";
    return out;
}

std::string Base64Decode(const std::string& coded) {
    std::string plain;
    std::size_t start = 0;
    while (start < coded.size()) {
        std::size_t end = coded.find("\r\n", start);
        if (end == std::string::npos) end = coded.size();
        DecodeLine(coded.substr(start, end - start), plain);
        // Steps over the CR LF; after a last line without one, start lies past the end and the
        // loop stops.
        start = end + 2;
    }
    return plain;
}

}  // namespace testing_support
