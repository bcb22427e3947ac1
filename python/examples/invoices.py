"""An invoice table with pandas, then the same with dask.dataframe on a
dask.distributed LocalCluster of two worker processes: the business days
(営業日) from issue to payment, the 和暦 of the issue date and the payment's
due date, 10 business days after issue. docs/python.md shows it and its
output; the tests run it."""

import sys

import dask.dataframe as dd
import numpy as np
import pandas as pd
from dask.distributed import Client, LocalCluster

import vesk310


def invoices(count):
    """A table of invoices, the same on every run."""
    rng = np.random.default_rng(310)
    issued = np.datetime64("2024-01-01") + rng.integers(0, 730, count).astype("timedelta64[D]")
    paid = issued + rng.integers(0, 90, count).astype("timedelta64[D]")
    return pd.DataFrame({"invoice": np.arange(1, count + 1), "issued": issued, "paid": paid})


def with_calendar(frame):
    """The table with the calendar's columns; runs on one partition on a worker."""
    out = frame.copy()
    out["workdays"] = vesk310.workdays(frame["issued"], frame["paid"])
    out["wareki"] = vesk310.to_wareki(frame["issued"])
    out["due"] = vesk310.workday(frame["issued"], 10)
    return out


def main(count=100_000):
    frame = invoices(count)
    local = with_calendar(frame)
    print("pandas:")
    print(local.head().to_string(index=False))

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        table = dd.from_pandas(frame, npartitions=8)
        distributed = table.map_partitions(with_calendar, meta=local.iloc[:0]).compute()
        workers = client.run(lambda: vesk310.__name__)
    print(f"dask: {len(distributed)} rows on {len(workers)} worker processes")
    pd.testing.assert_frame_equal(distributed, local)
    print("dask and pandas agree")
    return 0


if __name__ == "__main__":
    sys.exit(main(*map(int, sys.argv[1:])))
