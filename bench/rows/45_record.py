"""The student's record: the lesson step that judges an answer, timed to the end of the frame
that paints its page, with the record against the same step without one; and what keeping one
answer costs the record afterwards, once the page is painted (bench_windows)."""
from report import OFFSCREEN, Row


def rows(bench):
    step = lambda name: bench.windows[f"{name}/iterations:2000/manual_time"]["real_time"]
    recorded, unrecorded = step("AnswerStepRecorded"), step("AnswerStepUnrecorded")
    return [
        Row("Answer step with the record, to the painted page", f"{recorded:.0f} us",
            f"without a record {unrecorded:.0f} us", recorded / unrecorded, 1.1, OFFSCREEN,
            "the lesson step that judges an answer, from Continue to the end of the frame that "
            "paints the page, with a student's record open (a new one) against the same step "
            "without one: the step only notes the answer, which is written once the page is "
            "painted (bench_windows)."),
        Row("Keeping one answer in the record, after it", f"{bench.ms('RecordOneAnswer'):.0f} us",
            "one transaction, WAL", None, None, OFFSCREEN,
            "what keeping one answer costs the record afterwards: one transaction in WAL "
            "mode; no goal."),
    ]
