// Real parse: a field text to an extended real.

#include "failures/Failures.h"
#include "numeric/PowersOfTen.h"
#include "textconv/Conversions.h"
#include "textconv/MessageText.h"
#include "userlocale/NumberFormat.h"

namespace vesk {
namespace {

[[noreturn]] void RejectReal(std::string_view text) {
    throw EConvertError(FillMessage(kRealParseMessage, text));
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The mantissa's digits as one integer: exact in 64 bits while it fits, then
// in extended, each multiplication by 10 and each addition rounded.
class Mantissa {
  public:
    void take(char c) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (!inExtended_) {
            if (exact_ <= (UINT64_MAX - 9) / 10) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            inExtended_ = true;
            value_ = Extended::FromUnsigned(exact_);
        }
        if (value_.IsFinite())
            value_ = value_ * Extended::FromUnsigned(10) + Extended::FromUnsigned(digit);
    }

    // The digits' value; infinite when the digits alone overflowed.
    Extended value() const { return inExtended_ ? value_ : Extended::FromUnsigned(exact_); }

  private:
    std::uint64_t exact_ = 0;
    bool inExtended_ = false;
    Extended value_;
};

// A left-to-right reading of the text's parts.
struct RealText {
    std::string_view text;
    std::size_t i = 0;

    bool at(char c) const noexcept { return i < text.size() && text[i] == c; }
    bool atDigit() const noexcept { return i < text.size() && IsDigit(text[i]); }
    void skipSpaces() noexcept {
        while (at(' ')) ++i;
    }
    // A sign, when one stands here: true for '-'.
    bool takeSign() noexcept {
        if (!at('+') && !at('-')) return false;
        return text[i++] == '-';
    }
};

// Digits, then the separator and more digits; gives the count of digits after
// the separator. Rejects a mantissa with neither digits nor separator.
long long ReadMantissa(RealText& in, char separator, Mantissa& mantissa) {
    bool seen = false;
    for (; in.atDigit(); ++in.i) {
        mantissa.take(in.text[in.i]);
        seen = true;
    }
    long long fractionDigits = 0;
    if (in.at(separator)) {
        ++in.i;
        seen = true;
        for (; in.atDigit(); ++in.i) {
            mantissa.take(in.text[in.i]);
            ++fractionDigits;
        }
    }
    if (!seen) RejectReal(in.text);
    return fractionDigits;
}

// "E" or "e", a sign and digits, or nothing (0). Digits are taken while the
// exponent is below 500: [-4999, 4999]; any further digit is left unread.
long long ReadExponent(RealText& in) noexcept {
    if (!in.at('E') && !in.at('e')) return 0;
    ++in.i;
    const bool negative = in.takeSign();
    long long exponent = 0;
    for (; in.atDigit() && exponent < 500; ++in.i) exponent = exponent * 10 + (in.text[in.i] - '0');
    return negative ? -exponent : exponent;
}

}  // namespace

Extended RealParse(std::string_view text) {
    RealText in{text};
    in.skipSpaces();
    const bool negative = in.takeSign();
    Mantissa mantissa;
    const long long fractionDigits = ReadMantissa(in, DecimalSeparator(), mantissa);
    const long long exponent = ReadExponent(in);
    in.skipSpaces();
    if (in.i != text.size()) RejectReal(text);

    Extended value = mantissa.value();
    if (!value.IsFinite()) RejectReal(text);  // the digits alone overflowed

    const long long scale = exponent - fractionDigits;  // [-(digits + 4999), 4999]
    if (scale <= -5120) {
        value = Extended();
    } else if (scale != 0) {
        value = pow10::Scale(value, static_cast<int>(scale));
        if (!value.IsFinite()) RejectReal(text);
    }
    return negative ? -value : value;
}

double Stored(Extended x) {
    if (x.IsNaN()) throw EInvalidOp();
    bool overflow = false;
    const double d = x.ToDouble(&overflow);
    if (overflow || x.IsInfinity()) throw EOverflow();
    return d;
}

}  // namespace vesk
