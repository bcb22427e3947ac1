"""The Dask example of docs/python.md (python/examples/invoices.py) on a
LocalCluster of two worker processes: every worker imports the module, and
the distributed table equals the one pandas computed in-process."""

import pathlib
import subprocess
import sys

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "python" / "examples" / "invoices.py"


def test_the_dask_example_runs_on_two_worker_processes():
    run = subprocess.run([sys.executable, str(EXAMPLE), "20000"], capture_output=True,
                         text=True, timeout=300)
    assert run.returncode == 0, run.stderr
    lines = run.stdout.splitlines()
    assert lines[0] == "pandas:"
    assert lines[1].split() == ["invoice", "issued", "paid", "workdays", "wareki", "due"]
    assert "dask: 20000 rows on 2 worker processes" in lines
    assert lines[-1] == "dask and pandas agree"
