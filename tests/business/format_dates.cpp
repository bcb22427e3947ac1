// Writes each ISO date read from standard input by a FORMAT, one line each:
//   format_dates C|ja FORMAT < dates
// for the comparison with GNU date (format_vs_date.py).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "formats/DateFormat.h"
#include "japanese/DateText.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: format_dates C|ja FORMAT < dates\n";
        return 2;
    }
    const auto locale = std::string(argv[1]) == "ja" ? vesk::formats::TimeLocaleId::Japanese
                                                     : vesk::formats::TimeLocaleId::C;
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        out.clear();
        vesk::formats::AppendFormattedDate(out, argv[2], vesk::japanese::ParseIsoDateText(line),
                                           vesk::formats::LocaleTable(locale));
        out += '\n';
        std::cout << out;
    }
    return std::cout.flush() ? 0 : 1;
}
