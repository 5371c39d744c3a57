// A small recursive-descent JSON parser.
#include "engine/platform/JsonReader.h"

#include <charconv>
#include <cstdint>

namespace engine {

namespace {

// Deep enough for any dump we write; stops hostile input from exhausting the stack.
constexpr int kMaxDepth = 512;

// Walks the text once with pos_ as the shared cursor: each method starts at pos_ and, on success,
// leaves it just past what it read. A failure records its message in error_ and returns nullopt,
// which the callers pass up unchanged. Neither pos_ nor error_ is ever reset, so a Parser serves
// one document, and text_ is only a view, so the caller's text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> document(std::string* error) {
        std::optional<Value> result = value(0);
        if (result) {
            skipSpace();
            // The result of fail is dropped because error_ decides the outcome below. For "1 2"
            // the value 1 is read, then the leftover text is reported at offset 2.
            if (pos_ != text_.size()) fail("unexpected text after the value");
        }
        if (!error_.empty()) {
            if (error) *error = error_;
            return std::nullopt;
        }
        return result;
    }

private:
    std::optional<Value> fail(const std::string& what) {
        // Keeps the first message only, since that one is nearest the cause. The optional<Value>
        // return type lets value, object, array and number fail in one statement; string returns
        // another type and has to return nullopt itself.
        if (error_.empty()) error_ = "JSON error at offset " + std::to_string(pos_) + ": " + what;
        return std::nullopt;
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    bool consumeWord(std::string_view word) {
        // substr shortens at the end of the text, so a cut-off word such as "tru" simply does not
        // match. Only the word itself is compared: in "truex" the x stays for the caller, which
        // rejects it.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<Value> value(int depth) {
        // The outermost value has depth 0 and each container adds 1, so depth 512 is accepted and
        // 513 refused. The test comes before any recursion, which bounds the use of the stack.
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipSpace();
        if (pos_ >= text_.size()) return fail("unexpected end");
        const char c = text_[pos_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') {
            std::optional<std::string> s = string();
            // string has already recorded the message, so calling fail again would add nothing.
            if (!s) return std::nullopt;
            return Value(std::move(*s));
        }
        if (consumeWord("true")) return Value(true);
        if (consumeWord("false")) return Value(false);
        if (consumeWord("null")) return Value();
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        return fail(std::string("unexpected character '") + c + "'");
    }

    std::optional<Value> object(int depth) {
        ++pos_;  // {
        ValueDictionary members;
        skipSpace();
        // The empty object is handled before the loop because the loop insists on a key. That is
        // also what rejects a trailing comma: {"a":1,} fails with "expected a key".
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return Value(std::move(members));
        }
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a key");
            std::optional<std::string> key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':'");
            ++pos_;
            std::optional<Value> member = value(depth + 1);
            if (!member) return std::nullopt;
            // A repeated key overwrites the earlier member, so {"a":1,"a":2} keeps 2.
            members[*key] = std::move(*member);
            skipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return Value(std::move(members));
            }
            return fail("expected ',' or '}'");
        }
    }

    std::optional<Value> array(int depth) {
        ++pos_;  // [
        ValueArray items;
        skipSpace();
        // Taken here because the loop starts by reading a value. After a comma a closing bracket
        // is no longer accepted: in [1,] it reaches value, which reports it as an unexpected
        // character.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return Value(std::move(items));
        }
        while (true) {
            std::optional<Value> item = value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
            skipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return Value(std::move(items));
            }
            return fail("expected ',' or ']'");
        }
    }

    // Gathers every character that could belong to a number without checking their order, then
    // lets from_chars judge the whole run. "1-2" is gathered in full, but the conversion stops at
    // the second sign and so the number is refused.
    std::optional<Value> number() {
        const std::size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        bool integral = true;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
                ++pos_;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                integral = false;
                ++pos_;
            } else {
                break;
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // Digits that do not fit 64 bits fall through to the conversion below: 9223372036854775807
        // stays an integer, while 9223372036854775808 becomes a real.
        if (integral) {
            std::int64_t n = 0;
            const auto result = std::from_chars(first, last, n);
            if (result.ec == std::errc() && result.ptr == last) return Value(n);
        }
        double d = 0;
        const auto result = std::from_chars(first, last, d);
        if (result.ec != std::errc() || result.ptr != last) {
            // Moves back so that the error names the offset where the number starts, not where the
            // scan stopped.
            pos_ = start;
            return fail("bad number");
        }
        return Value(d);
    }

    // Encodes one code point in one to four bytes: the lead byte carries the length and the top
    // bits, each later byte six more. 0x20AC becomes E2 82 AC. The caller has already joined or
    // refused surrogates, so none gets here.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::uint32_t> hex4() {
        if (pos_ + 4 > text_.size()) return std::nullopt;
        std::uint32_t code = 0;
        const auto result = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        // The end pointer must be checked as well, since from_chars succeeds on a shorter run:
        // "12x4" would otherwise pass as 0x12. pos_ moves only once all four digits are accepted.
        if (result.ec != std::errc() || result.ptr != text_.data() + pos_ + 4) return std::nullopt;
        pos_ += 4;
        return code;
    }

    std::optional<std::string> string() {
        // Callers have already seen the opening quote. The closing one is consumed before
        // returning, and text that runs out first leaves the loop for the "unterminated string"
        // error.
        ++pos_;  // "
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in a string");
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::optional<std::uint32_t> code = hex4();
                    if (!code) {
                        fail("bad \\u escape");
                        return std::nullopt;
                    }
                    if (*code >= 0xD800 && *code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        std::optional<std::uint32_t> low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                            fail("bad surrogate pair");
                            return std::nullopt;
                        }
                        *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (*code >= 0xD800 && *code <= 0xDFFF) {
                        fail("lone surrogate");
                        return std::nullopt;
                    }
                    appendUtf8(out, *code);
                    break;
                }
                default:
                    fail(std::string("bad escape \\") + e);
                    return std::nullopt;
            }
        }
        fail("unterminated string");
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::optional<Value> JsonReader::parse(std::string_view text, std::string* error) {
    // Each call gets a new Parser, so no state carries over. On success the caller's error string
    // is left untouched.
    return Parser(text).document(error);
}

}  // namespace engine
