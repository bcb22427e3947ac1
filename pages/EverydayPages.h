#pragma once
// The pages of everyday reckoning: fiscal DATE (年度 and 四半期) and what
// the day card shares of it, yaku BIRTH [YEAR] (厄年), agetable [YEAR]
// (年齢早見表), nth MONTH N WEEKDAY (第N曜日) and rokuyo DATE (六曜 lists).

#include <cstddef>
#include <span>
#include <string_view>

#include "business/Fiscal.h"
#include "json/Json.h"
#include "pages/Pages.h"

namespace vesk::cli {

// fiscal DATE: the fiscal year and quarter of a date (--fiscal-start).
void FiscalPage(std::span<const std::string_view> fields, std::size_t count,
                const PageOptions& options, PageAnswer& answer);

// yaku BIRTH [YEAR]: 数え年, 厄年 and 長寿祝い in YEAR (--sex).
void YakuPage(std::span<const std::string_view> fields, std::size_t count,
              const PageOptions& options, PageAnswer& answer);

// agetable [YEAR]: the 年齢早見表 of YEAR (--from, --to).
void AgeTablePage(std::span<const std::string_view> fields, std::size_t count,
                  const PageOptions& options, PageAnswer& answer);

// nth MONTH N WEEKDAY [COUNT]: the Nth weekday of COUNT months from MONTH.
void NthPage(std::span<const std::string_view> fields, std::size_t count,
             const PageOptions& options, PageAnswer& answer);

// rokuyo DATE|MONTH [COUNT]: the 六曜 of COUNT days from DATE or of COUNT
// months from MONTH, or only the days of the 六曜 --only names.
void RokuyoPage(std::span<const std::string_view> fields, std::size_t count,
                const PageOptions& options, PageAnswer& answer);

// The day card's lines of the fiscal year: "年度　令和6年度（2024年度）" and
// "四半期　第1四半期" ("期　…" for a year that does not begin in April).
void AddFiscalCardTexts(PageAnswer& answer, const business::FiscalYear& fiscal);

// The card's value "fiscal": {"year", "name", "japanese", "quarter"}.
void AddFiscalCardValues(JsonMembers& values, const business::FiscalYear& fiscal);

}  // namespace vesk::cli
