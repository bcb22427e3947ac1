#!/usr/bin/env python3
"""Holds the almanac's new moons and solar terms, 1873-2100, against PyEphem.

Usage: pyephem_reference.py TABLE-TOOL

PyEphem (Debian python3-ephem) is an independent ephemeris (libastro's
VSOP87 and ELP 2000-82 series), good to about 3 s for new moons and 20 s for
solar terms. Both sides are compared in TT, each with its own ΔT, so that
only the ephemerides are held against each other. Prints the largest and mean
differences.
"""
import math
import subprocess
import sys

import ephem

MOON_TOLERANCE = 3.0  # seconds
SUN_TOLERANCE = 20.0
EPOCH = float(ephem.Date('1970/1/1'))


def tt_of(milliseconds, delta_t):
    """Dublin Julian date in TT of a JST instant."""
    return EPOCH + milliseconds / 86400000.0 - 9 / 24.0 + delta_t / 86400.0


def ephem_tt(date):
    return float(date) + ephem.delta_t(date) / 86400.0


def sun_longitude(tt):
    """PyEphem's apparent geocentric longitude of date at a TT instant."""
    ut = ephem.Date(tt - ephem.delta_t(ephem.Date(tt)) / 86400.0)
    sun = ephem.Sun(ut)
    return float(ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=ut), epoch=ut).lon)


def sun_instant(longitude, guess):
    tt = guess
    for _ in range(8):
        remaining = (longitude - sun_longitude(tt) + math.pi) % (2 * math.pi) - math.pi
        tt += remaining / (2 * math.pi) * 365.2422
    return tt


def report(name, diffs, tolerance):
    worst = max(diffs, key=lambda d: abs(d[0]))
    mean = sum(d for d, _ in diffs) / len(diffs)
    mean_abs = sum(abs(d) for d, _ in diffs) / len(diffs)
    print('%s: %d events, max |diff| %.2f s (%s), mean %.2f s, mean |diff| %.2f s'
          % (name, len(diffs), abs(worst[0]), worst[1], mean, mean_abs))
    bad = [d for d in diffs if abs(d[0]) > tolerance]
    for diff, label in bad[:20]:
        print('  %s: %.2f s from PyEphem' % (label, diff))
    return not bad


def main():
    lines = subprocess.run([sys.argv[1], '--reference'], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    moons, suns = [], []
    for line in lines:
        fields = line.split()
        if fields[0] == 'moon':
            tt = tt_of(int(fields[1]), float(fields[2]))
            reference = ephem_tt(ephem.next_new_moon(ephem.Date(tt - 2)))
            moons.append(((tt - reference) * 86400, 'new moon %s TT' % ephem.Date(tt)))
        else:
            longitude = int(fields[1])
            tt = tt_of(int(fields[2]), float(fields[3]))
            reference = sun_instant(math.radians(longitude), tt)
            suns.append(((tt - reference) * 86400, 'sun at %d° %s TT' % (longitude, ephem.Date(tt))))
    ok = report('new moons', moons, MOON_TOLERANCE)
    ok = report('solar terms', suns, SUN_TOLERANCE) and ok
    return 0 if ok and len(moons) > 2800 and len(suns) > 5400 else 1


sys.exit(main())
