function bvn_validate_register()
{
var registerValidator = new Validator("register");
registerValidator.addValidation("email",{required:true,message:"Please fill in email"} );

}