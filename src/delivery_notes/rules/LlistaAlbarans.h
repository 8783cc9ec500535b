#pragma once

// The delivery-note list's queries: the list, its margins and the notes an
// invoicing run works on.

#include "core/Consultes.h"

#include <QVector>

// The delivery-note list (ALBARACAP, ALBARALIN); with the invoicing columns
// it reads NUMALB, DATA, CLIENT, CLIENT_DESC, OBSR, IMPORT, IVA, RE, ESTAT and
// NUMFAC instead, under the same conditions.
ConsultaSql SqlLlista_Albarans(const FiltresDocument& filtres, bool columnesFacturacio);
// The delivery notes an invoicing run works on (SeleccioAlbarans_Facturacio): the delivery-note
// list with the invoicing columns, narrowed to the notes selected in the list, one bound marker per
// number; none selected: every note of the list. Without a sort clause.
ConsultaSql SqlSeleccio_Facturacio(const FiltresDocument& filtres, const QVector<int>& albarans);

// The margins of the delivery notes (ALBARACAP, ALBARALIN) over the filters
// of their list, closed notes too: per note with lines NUMALB_AC, DATA_AC,
// CLIENT_DESC_AC and the sums over its lines of cost times units (COST_NET_AL),
// of the net amounts (IMPORT_NET_AL) and of the margins (MARGE_AL); with an
// article filter only the matching lines are summed. Sorted by number.
ConsultaSql SqlMarges_Albarans(const FiltresDocument& filtres);
