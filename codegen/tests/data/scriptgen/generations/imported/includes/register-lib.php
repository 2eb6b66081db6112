<?PHP
{LIBRARY formvalidator.inc}
{LIBRARY pear/PEAR.php}
{LIBRARY pear/Mail.php}
{LIBRARY pear/Mail/RFC822.php}
{LIBRARY pear/Mail_Mime/mime.php}
{LIBRARY pear/Mail_Mime/mimePart.php}
{LIBRARY pear/Mail/mail.php}
{LIBRARY mailer.inc}
{LIBRARY composed-mail-sender.inc}
{LIBRARY formdata-sender.inc}
{LIBRARY thankyoupage.inc}
{LIBRARY fm_gen_funcs.inc}
{LIBRARY fm_element_info.inc}
{LIBRARY fm_config.inc}
{LIBRARY fm_globaldata.inc}
{LIBRARY fm_logger.inc}
{LIBRARY fm_error_handler.inc}
{LIBRARY fm_formfiller.inc}
{LIBRARY fm_formvar_mx.inc}
{LIBRARY fm_formpage_renderer.inc}
{LIBRARY fm_security_monitor.inc}
{LIBRARY fm_module.inc}
{LIBRARY fm_pagemerger.inc}
{LIBRARY fm_extension_module.inc}
{LIBRARY bvn_appCommand.inc}
{LIBRARY response-sender.inc}
{LIBRARY formproc.inc}
{LIBRARY secure-file-maker.inc}
{LIBRARY pear/encr-lib.php}
{LIBRARY form-page-display-module.inc}

?>