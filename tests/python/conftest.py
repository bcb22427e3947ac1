"""Shared helpers of the module's tests: random dates and the batch mode's
answers to requests, from the module's batch() and, when VESK310_CALC names
it, from the calculator built from the same tree."""

import datetime
import json
import os
import subprocess

import numpy as np
import pytest


def iso(day):
    return str(np.datetime64(int(day), "D"))


def days_between(rng, count, first, last):
    """`count` random day numbers from `first` through `last` (ISO texts)."""
    low = np.datetime64(first, "D").astype(np.int64)
    high = np.datetime64(last, "D").astype(np.int64)
    return rng.integers(low, high + 1, count)


def batch_answers(requests):
    """The batch mode's answers to request dicts, as dicts; the module's batch()
    and, where VESK310_CALC is set, the calculator's --batch, byte for byte alike."""
    import vesk310

    lines = [json.dumps(r, ensure_ascii=False) for r in requests]
    answers = vesk310.batch(lines)
    calc = os.environ.get("VESK310_CALC")
    if calc:
        run = subprocess.run([calc, "--batch"], input="\n".join(lines) + "\n", text=True,
                             capture_output=True, check=True)
        assert run.stdout.splitlines() == answers
    return [json.loads(a) for a in answers]


@pytest.fixture
def rng():
    return np.random.default_rng(20240105)


@pytest.fixture
def today():
    return datetime.date.today()
