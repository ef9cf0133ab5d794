// The typed-input parser. Every value it accepts is finite: anything else falls back to a word
// or an error, so nothing non-finite reaches a command.
#include "engine/input_parser.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <wx/intl.h>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The two in-plane coordinates the values of a typed two-value or polar form go to.
void PlaneTargets(int plane, int& first, int& second) {
    switch (plane) {
        case 0: first = 1; second = 2; break;
        case 1: first = 0; second = 2; break;
        default: first = 0; second = 1; break;
    }
}

// An angle written "D<mark>" with optional minutes and seconds "M'S\"" after the mark; false
// when a part is no number or the result is not finite.
bool ReadAngle(const wxString& t, int markPos, double& out) {
    double degrees = 0;
    if (!ParseNumber(t.Left(static_cast<size_t>(markPos)), degrees)) return false;
    double value = degrees;
    const int minuteMark = t.Find('\'');
    const int secondMark = t.Find('"');
    if (minuteMark > 0 && secondMark > 0) {
        if (minuteMark <= markPos || secondMark <= minuteMark) return false;
        double minutes = 0, seconds = 0;
        if (!ParseNumber(t.Mid(static_cast<size_t>(markPos + 1), static_cast<size_t>(minuteMark - markPos - 1)), minutes) ||
            !ParseNumber(t.Mid(static_cast<size_t>(minuteMark + 1), static_cast<size_t>(secondMark - minuteMark - 1)), seconds))
            return false;
        // A written minus sign makes the whole angle negative, "-0" included.
        const double parts = minutes / 60.0 + seconds / 3600.0;
        value = std::signbit(degrees) ? degrees - parts : degrees + parts;
    }
    out = value;
    return std::isfinite(out);
}

// The position of the first lower-case mark when it is not the first character, else -1.
int MarkAfterStart(const wxString& t, wxUniChar mark) {
    const int pos = t.Find(mark);
    return pos > 0 ? pos : -1;
}

// One value of a comma form: a length in feet and inches, else a number.
bool ReadValue(const wxString& token, double& out) {
    return ParseFeetInches(token, out) || ParseNumber(token, out);
}

ParsedInput Word() { return ParsedInput{ParsedInput::Outcome::Word, CmdData()}; }
ParsedInput Error() { return ParsedInput{ParsedInput::Outcome::Error, CmdData()}; }

ParsedInput Accept(const CmdData& data) { return ParsedInput{ParsedInput::Outcome::Data, data}; }

ParsedInput ParsePolar(const wxString& distancePart, const wxString& anglePart, int plane) {
    CmdData data;
    wxString distanceText = distancePart;
    if (distanceText.StartsWith("@")) {
        distanceText.Remove(0, 1);
        data.kind = 1;
    }
    double distance = 0;
    if (!ReadValue(distanceText, distance)) return Word();
    double a = 0, b = 0;
    const int dPos = MarkAfterStart(anglePart, 'd');
    const int rPos = dPos < 0 ? MarkAfterStart(anglePart, 'r') : -1;
    if (rPos >= 0) {
        double radians = 0;
        if (!ReadAngle(anglePart, rPos, radians)) return Word();
        a = distance * std::cos(radians);
        b = distance * std::sin(radians);
    } else {
        double degrees = 0;
        if (dPos >= 0 ? !ReadAngle(anglePart, dPos, degrees) : !ParseNumber(anglePart, degrees)) return Word();
        // The four axis directions come out exact rather than with a rounding residue.
        if (degrees == 0) a = distance, b = 0;
        else if (degrees == 90) a = 0, b = distance;
        else if (degrees == 180) a = -distance, b = 0;
        else if (degrees == 270) a = 0, b = -distance;
        else a = distance * std::cos(degrees * Pi / 180.0), b = distance * std::sin(degrees * Pi / 180.0);
    }
    if (!std::isfinite(a) || !std::isfinite(b)) return Word();
    double point[3] = {0, 0, 0};
    int first = 0, second = 1;
    PlaneTargets(plane, first, second);
    point[first] = a;
    point[second] = b;
    data.x = point[0], data.y = point[1], data.z = point[2];
    return Accept(data);
}

ParsedInput ParseSingle(const wxString& t, int plane) {
    const int less = t.Find('<');
    if (less >= 0 && t.find('<', static_cast<size_t>(less) + 1) == wxString::npos)
        return ParsePolar(t.Left(static_cast<size_t>(less)), t.Mid(static_cast<size_t>(less) + 1), plane);
    CmdData number;
    number.kind = 2;
    if (const int dPos = MarkAfterStart(t, 'd'); dPos >= 0) {
        if (!ReadAngle(t, dPos, number.x)) return Word();
        return Accept(number);
    }
    if (const int rPos = MarkAfterStart(t, 'r'); rPos >= 0) {
        double radians = 0;
        if (!ReadAngle(t, rPos, radians)) return Word();
        number.x = radians * 180.0 / Pi;
        if (!std::isfinite(number.x)) return Word();
        return Accept(number);
    }
    if (ParseFeetInches(t, number.x) || ParseNumber(t, number.x)) return Accept(number);
    return Word();
}

}  // namespace

bool ParseFeetInches(const wxString& text, double& out) {
    const int footPos = text.Find(_("'"));
    const int inchPos = text.Find(_("\""));
    if (footPos < 0 && inchPos < 0) return false;
    if (footPos >= 0) {
        if (inchPos >= 0 && inchPos <= footPos + 1) return false;
        double feet = 0;
        if (!ParseNumber(text.Left(static_cast<size_t>(footPos)), feet)) return false;
        if (inchPos < 0) {
            out = feet;
            return true;
        }
        double inches = 0;
        const size_t inchStart = static_cast<size_t>(footPos) + _("'").length();
        if (!ParseNumber(text.Mid(inchStart, static_cast<size_t>(inchPos) - inchStart), inches)) return false;
        if (static_cast<size_t>(inchPos) + _("\"").length() != text.length()) return false;
        // As for angles, a written minus sign makes the whole length negative, "-0" included.
        const double length = std::signbit(feet) ? feet - inches / 12.0 : feet + inches / 12.0;
        if (!std::isfinite(length)) return false;
        out = length;
        return true;
    }
    double inches = 0;
    if (!ParseNumber(text.Left(static_cast<size_t>(inchPos)), inches)) return false;
    if (static_cast<size_t>(inchPos) + _("\"").length() != text.length()) return false;
    out = inches / 12.0;
    return true;
}

ParsedInput ParseTypedInput(const wxString& text, int plane) {
    // The engine's own pseudo-inputs would replay the last point or pick into a command.
    if (text == "setCmdData" || text == "setSelData" || text == "BlankCommand") return Error();
    std::vector<wxString> tokens;
    if (!text.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t comma = text.find(',', start);
            if (comma == wxString::npos) {
                tokens.push_back(text.Mid(start));
                break;
            }
            tokens.push_back(text.Mid(start, comma - start));
            start = comma + 1;
        }
    }
    if (tokens.size() >= 4) return Error();
    if (tokens.size() <= 1) return ParseSingle(text, plane);
    CmdData data;
    if (tokens[0].StartsWith("@")) {
        tokens[0].Remove(0, 1);
        data.kind = 1;
    }
    double values[3] = {0, 0, 0};
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!ReadValue(tokens[i], values[i])) return Error();
    if (tokens.size() == 3) {
        data.x = values[0], data.y = values[1], data.z = values[2];
    } else {
        double point[3] = {0, 0, 0};
        int first = 0, second = 1;
        PlaneTargets(plane, first, second);
        point[first] = values[0];
        point[second] = values[1];
        data.x = point[0], data.y = point[1], data.z = point[2];
    }
    return Accept(data);
}
