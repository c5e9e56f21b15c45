#!/usr/bin/env bash
# Shows that the build's catalogue and template are real Firebird schemas:
# the command-line tool lists their tables and procedures, and the lists hold
# what the program relies on. Works on copies, never on the build's files.
# Usage: esquema_isql.sh <isql-fb> <folder of ZELM.FDB and ZELM2016PD.FDB>
set -euo pipefail
isql="$1"
dados="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

lista() { # lista <file> -> SHOW TABLES and SHOW PROCEDURES output
    cp "$dados/$1" "$tmp/$1"
    chmod u+w "$tmp/$1"
    printf 'SHOW TABLES;\nSHOW PROCEDURES;\n' |
        "$isql" -q -user SYSDBA -password masterkey "$tmp/$1"
}

exige() { # exige <listing> <file> <names...>
    local listagem="$1" arquivo="$2"
    shift 2
    for nome in "$@"; do
        if ! grep -qw -- "$nome" <<<"$listagem"; then
            echo "$arquivo: $nome missing" >&2
            exit 1
        fi
    done
}

catalogo="$(lista ZELM.FDB)"
echo "$catalogo"
exige "$catalogo" ZELM.FDB ZELMS RESPONSAVEIS CODRET VERSAO TABUF \
    INCLUI_ATU_ZELM ATUALIZA_IN_STATUS BUSCA_FLAGS ATUALIZA_FLAGS

modelo="$(lista ZELM2016PD.FDB)"
echo "$modelo"
exige "$modelo" ZELM2016PD.FDB ZELMS VERSAO CODRET TABUF FONTES BENEFICIARIOS ZELM_ITENS \
    JUDICIAIS ISENTOS RESUMOS IMPITENS IMPCOMPS RRA_ITEM TB_REMESSA TB_VALOR_REMESSA \
    TB_PS_OPERADORA TB_PS_TITULAR TB_PS_DEPENDENTE TB_PS_REL_DEPENDENCIA TB_PAIS \
    TB_REL_FONTE_BENEFICIARIO TB_CD_RETENCAO_REMESSA TB_FORMA_TRIBUTACAO TB_TIPO_RENDIMENTO \
    INCLUI_ATU_ZELM ATU_ZELM ATU_ENCERRAMENTO VERIFICA_INDICADORES INCLUI_ATU_ZELM_ITEM \
    EXCLUI_ZELM_ITEM INCLUI_ATU_JUDICIAL INCLUI_ATU_ISENTO RETORNAJUCICIAIS INSERE_IMPITENS \
    BUSCA_ZELM_ITEM \
    BUSCA_ZELM_ITEM_INI BUSCA_ZELM_ITEM_FIM BUSCA_ZELM_ITEM_ANT BUSCA_ZELM_ITEM_PROX \
    ZELM_ITENS_DO_BENEF TOTAL_ZELM_ITENS INCLUI_ATU_FONTE EXCLUI_FONTE INCLUI_ATU_RESUMO \
    ATUALIZAR_RESUMO BUSCA_RESUMO_TOTAL BUSCA_RESUMOS INCLUI_ATU_RRA_ITEM INCLUI_PS_DEPENDENTE
