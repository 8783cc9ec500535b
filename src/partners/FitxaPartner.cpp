#include "partners/FitxaPartner.h"

#include "core/Control_Interface.h"
#include "core/Disseny.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "partners/F_CPM.h"
#include "partners/F_VencimentsM.h"
#include "partners/M_CP.h"
#include "partners/M_Venciments.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/fieldcheck.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

FitxaPartner::FitxaPartner(const QString& nom, QString finestra, QWidget* parent)
    : Formulari(nom, parent), finestra_(std::move(finestra)) {}

QLineEdit* FitxaPartner::caixa(const char* nom) const {
    return findChild<QLineEdit*>(QString::fromUtf8(nom));
}

void FitxaPartner::CrearCamps(QWidget* pagina, const QList<CampPartner>& camps) {
    for (const CampPartner& c : camps) {
        if (c.etiqueta)
            NovaEtiqueta(pagina, c.etiqueta, c.text, c.esquerra - kAmpladaEtiquetaPartner, c.dalt,
                         kAmpladaEtiquetaPartner - 60);
        NovaCaixa(pagina, c.caixa, c.maxim, c.esquerra, c.dalt, c.amplada);
    }
}

QList<CampFitxa> LligamsPartner(const QList<CampPartner>& camps) {
    QList<CampFitxa> lligams;
    for (const CampPartner& c : camps)
        if (c.columna)
            lligams.append(CampFitxa{c.caixa, c.columna, c.nulSiBuit});
    return lligams;
}

void FitxaPartner::Posar(platform::Recordset& rs, const char* columna, const QVariant& valor) {
    const QString camp = QString::fromLatin1(columna);
    const QVariant guardat = rs.value(camp);
    const bool igual = guardat.isNull() || valor.isNull() ? guardat.isNull() == valor.isNull()
                                                          : guardat.toString() == valor.toString();
    if (!igual)
        rs.setValue(camp, valor);
}

bool FitxaPartner::TeFila(const platform::Recordset* rs) {
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

QPushButton* FitxaPartner::BotoSelector(QWidget* pagina, const char* nom, int esquerra, int dalt) {
    auto* boto = new QPushButton(QStringLiteral("..."), pagina);
    boto->setObjectName(QString::fromLatin1(nom));
    QFont negreta = boto->font();
    negreta.setBold(true);
    boto->setFont(negreta);
    Situar(boto, esquerra, dalt, 420, 315);
    return boto;
}

void FitxaPartner::Vigilar(QLineEdit* caixa) {
    textEntrada_.insert(caixa, caixa->text());
    caixa->installEventFilter(this);
}

void FitxaPartner::CodiPostal(const char* caixaCodi, const char* caixaLocalitat, const char* boto,
                              const char* desti) {
    QLineEdit* codi = caixa(caixaCodi);
    QLineEdit* localitat = caixa(caixaLocalitat);
    localitat->setReadOnly(true);
    localitat->setFocusPolicy(Qt::NoFocus);
    FonsGroc(localitat);
    Vigilar(codi);
    platform::fieldcheck::onLeave(codi, [this, codi, localitat] {
        AmbGestioError([&] {
            if (codi->text().isEmpty())
                localitat->clear();
            else if (codi->text() != TextEntrada(codi) || localitat->text().isEmpty())
                localitat->setText(Localitat_CP(codi->text()));
            Desar();
        });
        return true;
    });
    connect(findChild<QPushButton*>(QString::fromLatin1(boto)), &QPushButton::clicked, this,
            [this, desti] { ObrirSelector(desti, true); });
}

void FitxaPartner::Venciment(const char* caixaCodi, const char* descripcio, const char* boto,
                             const char* desti) {
    venciment_ = caixa(caixaCodi);
    descripcioVenciment_ = caixa(descripcio);
    descripcioVenciment_->setReadOnly(true);
    descripcioVenciment_->setFocusPolicy(Qt::NoFocus);
    FonsGroc(descripcioVenciment_);
    platform::fieldcheck::onLeave(venciment_, [this] {
        AmbGestioError([this] {
            MostrarVenciment();
            Desar();
        });
        return true;
    });
    connect(findChild<QPushButton*>(QString::fromLatin1(boto)), &QPushButton::clicked, this,
            [this, desti] { ObrirSelector(desti, false); });
}

void FitxaPartner::MostrarVenciment() {
    descripcioVenciment_->setText(Descripcio_Venciment(venciment_->text()));
}

namespace {

// A payment day: a whole number from 0 to 31; none for anything else.
std::optional<int> Dia(const QString& text) {
    bool numero = false;
    const int dia = text.trimmed().toInt(&numero);
    if (!numero || dia < 0 || dia > 31)
        return std::nullopt;
    return dia;
}

} // namespace

void FitxaPartner::DiaPagament(const char* nom) {
    diaPagament_ = caixa(nom);
    diaPagament_->setAlignment(Qt::AlignRight);
    platform::fieldcheck::onLeave(diaPagament_, [this] {
        return diaPagament_->text().trimmed().isEmpty() || Dia(diaPagament_->text()).has_value();
    });
}

std::optional<QVariant> FitxaPartner::ValorDiaPagament(const QVariant& siBuit) const {
    if (diaPagament_->text().trimmed().isEmpty())
        return siBuit;
    if (const std::optional<int> dia = Dia(diaPagament_->text()))
        return QVariant(*dia);
    return std::nullopt;
}

void FitxaPartner::ObrirSelector(const char* desti, bool codisPostals) {
    AmbGestioError([this] { Desar(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { PunterNormal(); });
    ContextObertura = QString::fromLatin1(desti);
    AmbGestioError([codisPostals] {
        if (codisPostals)
            ObrirFormulari<F_CPM>();
        else
            ObrirFormulari<F_VencimentsM>();
    });
}

bool FitxaPartner::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn && textEntrada_.contains(box))
        textEntrada_[box] = box->text();
    return Formulari::eventFilter(watched, event);
}

bool FitxaPartner::CanviarNif(const CanviNif& canvi, const QString& nif) {
    QString& clau = *canvi.clau;
    if (nif == clau)
        return true;
    namespace dialogs = platform::dialogs;
    const auto refusar = [&canvi](const QString& text) {
        dialogs::show(text, QString::fromUtf8(canvi.titol), dialogs::Ok, dialogs::Icon::Critical);
        return false;
    };
    if (nif.trimmed().isEmpty())
        return refusar(TextIdioma("El NIF no pot quedar buit.", "El NIF no puede quedar vacío.",
                                  "The tax number cannot be empty."));
    // Only the letter case changed: the key is still this row's.
    if (canvi.existeix && nif.compare(clau, Qt::CaseInsensitive) != 0) {
        bool existeix = true;
        AmbGestioError([&] { existeix = canvi.existeix(nif); });
        if (existeix)
            return refusar(QStringLiteral("Ja Existeix !!!"));
    }
    bool enUs = true;
    AmbGestioError([&] { enUs = canvi.enUs(clau); });
    if (enUs)
        return refusar(TextIdioma(canvi.enUsCa, canvi.enUsEs, canvi.enUsEn));
    const QString anterior = clau;
    clau = nif;
    try {
        Desar();
    } catch (const platform::AppError& error) {
        clau = anterior;
        MostrarError(error);
    }
    return true;
}
