#pragma once

// Moving a quote or order line one step along the sales chain from the line
// editor, and back: a quote line accepted into the customer's order of the
// day (or delivery note of the day with orders switched off), an order line
// served whole into the customer's delivery note of the day; "Descartar"
// takes that copy away again.

class F_Detall_Linia;

// "Acceptar" (acceptar) or "Descartar" on the editor's quote or order line:
// the question, then every write in one transaction. True when the editor
// is to close: done, answered Cancel, nothing to do or refused (the refusal
// shown once the transaction has ended). False after a failure, rolled back
// and shown once (OK button, no icon; as MostrarError tells a failure raised
// in place of another).
bool Ordre_DetallLinia(F_Detall_Linia& editor, bool acceptar);
