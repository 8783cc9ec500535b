#!/bin/sh
# The routines and controls that the kinds share under one name of their own
# stay findable by each kind's name: every name below is written in src/ or
# schema/, in the code or in the comment of the shared member that does its
# work.
#
#   documented-names.sh <the source tree>
root=${1:?the source tree}
missing=
for name in \
    AfegirLinia_Albara AfegirLinia_Comanda AfegirLinia_Factura AfegirLinia_Pressupost \
    CalcularPVP_AlbMag CalcularPVP_Albara CalcularPVP_Comanda CalcularPVP_Factura \
    CalcularPVP_Pressupost \
    DadesCapcalera_Albara DadesCapcalera_Comanda DadesCapcalera_Factura \
    DadesCapcalera_Pressupost \
    OmplirImpressio_Albara OmplirImpressio_Comanda OmplirImpressio_Factura \
    OmplirImpressio_Pressupost \
    TeDescomptes_Albara TeDescomptes_Comanda TeDescomptes_Factura TeDescomptes_Pressupost \
    TotalNetImpressio_Albara TotalNetImpressio_Comanda TotalNetImpressio_Factura \
    TotalNetImpressio_Pressupost \
    Imprimir_Albara Imprimir_Comanda Imprimir_Pressupost \
    SeguentLiniaDirecte_Albara SeguentNumero_AlbMag \
    CHK_PAGAMENT_CC CHK_PAGAMENT_FC TXT_ARTICLE_FL TXT_EMPRESA_CC TXT_IMPORT_CC \
    SUM_IMPORT SUM_UNIT; do
    grep -rqw -- "$name" "$root/src" "$root/schema" || missing="$missing $name"
done
if [ -n "$missing" ]; then
    echo "Found nowhere in src/ or schema/:$missing" >&2
    exit 1
fi
