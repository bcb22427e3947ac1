#!/usr/bin/env python3
"""The calculator's messages in C.UTF-8 and ja_JP.UTF-8, as a user runs it.

usage: messages.py VESK310_CALC

The calculator's own messages (usage, refusals, help) come from the message
catalog under ja_JP (the one installed beside the program, else the one it
carries) and stay English under C; the dialog's failure texts and
every batch answer are the same bytes in both; the exit statuses never depend
on the language.
"""

import os
import shutil
import subprocess
import tempfile
import unicodedata
import sys
import unittest

CALC = None

# (arguments, exit status, standard error under C, under ja_JP)
CASES = [
    (["era", "2023-02-29"], 1,
     "vesk310-calc: '2023-02-29' is not a date: February 2023 has 28 days\n",
     "vesk310-calc: '2023-02-29' は日付ではありません: 2023年2月は28日までです\n"),
    (["holidays", "2100"], 1,
     "vesk310-calc: the year 2100 lies outside the years of the holiday table (1948 to 2099)\n",
     "vesk310-calc: 2100年は祝日表の年 (1948年から2099年) の外です\n"),
    (["uptime", "4294967296"], 1,
     "vesk310-calc: the tick count must be a whole number of milliseconds from 0 to 4294967295\n",
     "vesk310-calc: ティック数は 0 から 4294967295 までのミリ秒の整数で指定してください\n"),
    (["days", "2024-01-01"], 2,
     "vesk310-calc: days takes 2 fields (two dates), not 1\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: days は 2 欄 (日付 2 つ) を取ります (1 欄ではなく)\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["moon"], 2,
     "vesk310-calc: unknown page 'moon'\nTry 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 'moon' というページはありません\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    # the detailed era messages, from the one check of a date
    (["era", "平成32年1月1日"], 1,
     "vesk310-calc: '平成32年1月1日' is not a date: 平成 ended with 平成31年4月30日 (2019-04-30)\n",
     "vesk310-calc: '平成32年1月1日' は日付ではありません: 平成は 平成31年4月30日 (2019-04-30) で終わりました\n"),
    (["era", "令和5年2月29日"], 1,
     "vesk310-calc: '令和5年2月29日' is not a date: February of 令和5年 (2023) has 28 days\n",
     "vesk310-calc: '令和5年2月29日' は日付ではありません: 令和5年2月 (2023年) は28日までです\n"),
    # the option scanner's and the key table's usage messages
    (["--colr", "era", "today"], 2,
     "vesk310-calc: invalid option '--colr'\nTry 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 無効なオプション '--colr' です\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    # a typed text holding a quote is quoted in double quotes, in both languages
    (["--colr'"], 2,
     "vesk310-calc: invalid option \"--colr'\"\nTry 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 無効なオプション \"--colr'\" です\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["calendar", "2024", "1'"], 1,
     "vesk310-calc: \"1'\" is not a month from 1 to 12\n",
     "vesk310-calc: \"1'\" は 1 から 12 までの月ではありません\n"),
    (["era", "2024-01-01", "--inclusive"], 2,
     "vesk310-calc: option '--inclusive' does not apply to era\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: オプション '--inclusive' は era には使えません\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["age", "2000-01-01", "--reach=0"], 2,
     "vesk310-calc: --reach takes an age from 1 to 9998, not '0'\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: --reach の値 '0' は無効です: 1 から 9998 までの年齢を指定してください\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    # the business, almanac and period refusals
    (["workday", "2099-12-30", "2"], 1,
     "vesk310-calc: the 2nd business day after 2099-12-30 lies past 2099-12-31 "
     "(business days are known from 1948-07-20 to 2099-12-31)\n",
     "vesk310-calc: 2099-12-30 の 2 営業日後は 2099-12-31 より後です "
     "(営業日がわかるのは 1948-07-20 から 2099-12-31 まで)\n"),
    # before the holiday law took effect, as after 2099
    (["workdays", "1948-01-01", "1948-01-05"], 1,
     "vesk310-calc: 1948-01-01 lies outside the days business days are known for "
     "(1948-07-20 to 2099-12-31)\n",
     "vesk310-calc: 1948-01-01 は営業日がわかる範囲 (1948-07-20 から 2099-12-31) の外です\n"),
    # a payment rule's part out of range, by name
    (["due", "2024-01-05", "32日締め翌月末払い"], 1,
     "vesk310-calc: '32日締め翌月末払い' is not a payment rule: the closing day must be from 1 "
     "to 31 or 月末\n",
     "vesk310-calc: '32日締め翌月末払い' は支払条件ではありません: 締め日は 1 から 31 までの日か"
     "月末で指定してください\n"),
    # the date hint names the Japanese words it takes too
    (["weekday", "xyz"], 1,
     "vesk310-calc: 'xyz' is not a date (dates are written 2024-01-05, 2024/1/5, 20240105, "
     "令和6年1月5日, R6.1.5, today, yesterday or tomorrow)\n",
     "vesk310-calc: 'xyz' は日付ではありません (日付の書き方: 2024-01-05, 2024/1/5, 20240105, "
     "令和6年1月5日, R6.1.5, today, yesterday, tomorrow, 今日, 本日, 明日, 昨日, 明後日, 一昨日, 3日後, 来週月曜, 今月末 など)\n"),
    # an option's value of the wrong kind, and two output formats: usage
    (["workdays", "2024-01-01", "2024-01-05", "--weekend", "xyz"], 2,
     "vesk310-calc: 'xyz' is not a list of weekend days: 'xyz' is no day name (sun mon tue wed "
     "thu fri sat, or 日 月 火 水 木 金 土, with commas between)\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 'xyz' は週末の曜日の並びではありません: 'xyz' は曜日名ではありません (sun mon "
     "tue wed thu fri sat か 日 月 火 水 木 金 土 をカンマで区切って並べます)\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["day", "2024-01-05", "+%A", "--format-locale", "de_DE"], 2,
     "vesk310-calc: --format-locale takes C or ja_JP (also POSIX, C.UTF-8, ja, ja_JP.UTF-8), "
     "not 'de_DE'\nTry 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: --format-locale の値 'de_DE' は無効です: C か ja_JP (POSIX, C.UTF-8, ja, "
     "ja_JP.UTF-8 とも書けます) を指定してください\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["monthend", "2024-01-05", "+%F", "--format", "%D"], 2,
     "vesk310-calc: multiple output formats specified: +FORMAT and --format\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 出力形式が複数指定されています: +FORMAT と --format\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["holidays", "2025", "--ics", "--csv"], 2,
     "vesk310-calc: multiple output formats specified: --ics and --csv\n"
     "Try 'vesk310-calc --help' for more information.\n",
     "vesk310-calc: 出力形式が複数指定されています: --ics と --csv\n"
     "詳しくは 'vesk310-calc --help' を実行してください。\n"),
    (["sekki", "1800"], 1,
     "vesk310-calc: year 1800 lies outside the almanac's years (1873 to 2100)\n",
     "vesk310-calc: 1800年は暦の年 (1873年から2100年) の外です\n"),
    (["add", "2024-01-01", "1d1y"], 1,
     "vesk310-calc: '1d1y' is not a period: the parts come in the order years, months, weeks, "
     "days, each at most once\n",
     "vesk310-calc: '1d1y' は期間ではありません: 年、月、週、日の順に、それぞれ 1 回までしか書けません\n"),
    # the C library's text of an error, in UTF-8 (not question marks)
    (["workdays", "2024-01-01", "2024-01-31", "--closed=/nonexistent/closed.txt"], 1,
     "vesk310-calc: /nonexistent/closed.txt: No such file or directory\n",
     "vesk310-calc: /nonexistent/closed.txt: そのようなファイルやディレクトリはありません\n"),
    # the dialog's own failure text: the same bytes in every locale
    (["weekday", "abc", "1", "1"], 1,
     "vesk310-calc: 'abc' は数値ではありません.\n",
     "vesk310-calc: 'abc' は数値ではありません.\n"),
]


def run(lang, args, stdin=None):
    env = dict(os.environ)
    for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        env.pop(name, None)
    env["LANG"] = lang
    return subprocess.run([CALC] + args, input=stdin, capture_output=True, env=env)


class Messages(unittest.TestCase):
    def test_locale_available(self):
        locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
        self.assertIn("ja_jp.utf8", locales, "generate ja_JP.UTF-8: scripts/setup")

    def test_messages_in_both_locales(self):
        for args, status, english, japanese in CASES:
            for lang, expected in (("C.UTF-8", english), ("ja_JP.UTF-8", japanese)):
                with self.subTest(args=args, lang=lang):
                    done = run(lang, args)
                    self.assertEqual(done.returncode, status)
                    self.assertEqual(done.stderr.decode("utf-8"), expected)

    def test_help_fits_and_breaks_where_a_reader_expects(self):
        def columns(line):
            return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)
        for lang in ("C.UTF-8", "ja_JP.UTF-8"):
            lines = run(lang, ["--help"]).stdout.decode().splitlines()
            for line in lines:
                with self.subTest(lang=lang, line=line):
                    self.assertLessEqual(columns(line), 76)
                    self.assertFalse(line.lstrip().startswith(("、", "。", "）", "」", ")", ",")))
        # the Japanese terms of the English help stay whole
        english = run("C.UTF-8", ["--help"]).stdout.decode()
        for term in ("月末締め翌月末払い", "10日締め3ヶ月後末払い", "前営業日", "干支"):
            self.assertIn(term, english)
        # a Japanese phrase breaks between its characters where the line ends,
        # rather than leaving the line half empty
        japanese = run("ja_JP.UTF-8", ["--help"]).stdout.decode()
        self.assertIn("--adjust prev|next    add, monthend, due: 営業日でない", japanese)

    def test_help_translated_and_answers_alike(self):
        self.assertTrue(run("ja_JP.UTF-8", ["--help"]).stdout.decode().startswith("使い方: vesk310-calc"))
        self.assertTrue(run("C.UTF-8", ["--help"]).stdout.decode().startswith("Usage: vesk310-calc"))
        # a page's answer and the batch mode's answers, refusals included, are the same bytes
        for args in (["days", "2025-03-31", "2024-04-01"], ["era", "R6.1.5"], ["weekday", "2024", "1", "5"]):
            self.assertEqual(run("C.UTF-8", args).stdout, run("ja_JP.UTF-8", args).stdout)
        lines = (b'{"page": "era", "fields": ["2023-02-29"]}\n'
                 b'{"page": "holidays", "fields": ["2100"]}\n'
                 b'{"page": "days", "fields": ["x"]}\n'
                 b'{"page": "weekday", "fields": ["abc", "1", "1"]}\n')
        json_line = ["--json", "era", "2023-02-29"]
        self.assertEqual(run("ja_JP.UTF-8", json_line).stdout, run("C.UTF-8", json_line).stdout)
        english = run("C.UTF-8", ["--batch"], lines)
        self.assertEqual(english.stdout.count(b"\n"), 4)
        self.assertEqual(run("ja_JP.UTF-8", ["--batch"], lines).stdout, english.stdout)


class LoneProgram(unittest.TestCase):
    """A copy of the program alone (in ~/bin, say) speaks Japanese from the
    catalog it carries; a catalog installed beside it still wins."""

    def run_copy(self, program, lang, args, language=None):
        env = dict(os.environ)
        for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            env.pop(name, None)
        env["LANG"] = lang
        if language is not None:
            env["LANGUAGE"] = language
        return subprocess.run([program] + args, capture_output=True, env=env)

    def copy_alone(self, folder):
        os.makedirs(os.path.join(folder, "bin"))
        program = os.path.join(folder, "bin", "vesk310-calc")
        shutil.copy(CALC, program)
        return program

    def test_the_lone_program_speaks_japanese(self):
        with tempfile.TemporaryDirectory() as folder:
            program = self.copy_alone(folder)
            self.assertEqual(os.listdir(folder), ["bin"])
            for args, status, english, japanese in CASES:
                for lang, language, expected in (("ja_JP.UTF-8", None, japanese),
                                                 ("C.UTF-8", None, english),
                                                 ("ja_JP.UTF-8", "en", english),
                                                 ("C.UTF-8", "ja", japanese),
                                                 ("C", "ja", english)):
                    with self.subTest(args=args, lang=lang, language=language):
                        done = self.run_copy(program, lang, args, language)
                        self.assertEqual(done.returncode, status)
                        self.assertEqual(done.stderr.decode("utf-8"), expected)
            help_text = self.run_copy(program, "ja_JP.UTF-8", ["--help"]).stdout.decode()
            self.assertTrue(help_text.startswith("使い方: vesk310-calc"))
            # the batch mode stays English
            batch = subprocess.run([program, "--batch"], input=b'{"page": "moon", "fields": []}\n',
                                   capture_output=True, env=dict(os.environ, LC_ALL="ja_JP.UTF-8"))
            self.assertIn(b"unknown page 'moon'", batch.stdout)

    def test_a_catalog_installed_beside_it_wins(self):
        msgfmt = shutil.which("msgfmt")
        if msgfmt is None:
            self.skipTest("msgfmt is not installed")
        with tempfile.TemporaryDirectory() as folder:
            program = self.copy_alone(folder)
            messages = os.path.join(folder, "share", "locale", "ja", "LC_MESSAGES")
            os.makedirs(messages)
            po = os.path.join(folder, "other.po")
            with open(po, "w", encoding="utf-8") as out:
                out.write('msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                          'msgid "unknown page %s"\nmsgstr "%s は別のカタログにもありません"\n')
            subprocess.run([msgfmt, "-o", os.path.join(messages, "vesk310-calc.mo"), po], check=True)
            done = self.run_copy(program, "ja_JP.UTF-8", ["moon"])
            self.assertEqual(done.stderr.decode("utf-8").splitlines()[0],
                             "vesk310-calc: 'moon' は別のカタログにもありません")
            # what that catalog lacks stays English, as gettext answers it
            done = self.run_copy(program, "ja_JP.UTF-8", ["era", "2023-02-29"])
            self.assertEqual(done.stderr.decode("utf-8"),
                             "vesk310-calc: '2023-02-29' is not a date: February 2023 has 28 days\n")


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
